#include "imaging/ImagingErrors.h"
#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/FilterFrame.h"
#include "imaging/filters/PointPass.h"
#include "imaging/filters/cDIBFilter.h"

#include <algorithm>
#include <array>
#include <vector>

namespace imaging {

using namespace filters;

void cDIBFilter::Noise(cDIB& DIB, int32_t Level, int32_t xyStep) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const int step = std::max(xyStep, 1);
    const int32_t span = checked::Mul(2, Level);
    const PixelView& view = frame.Target();
    // A row's draws are taken first, in the order of its pixels, then
    // turned into offsets and added, each step over the whole row at once.
    const int64_t visited = (frame.Width() - 1) / step + 1;
    std::vector<uint32_t> draws(static_cast<size_t>(visited));
    std::vector<int32_t> offsets(draws.size());
    ProgressCounter counter = ProgressCounter::RowIndex();
    frame.Rows(Stepped(frame.Height(), step), counter, [&](int y) {
        for (uint32_t& draw : draws) draw = random_();
        // u x span - Level lies within +-Level: it always fits 32 bits.
        for (size_t k = 0; k < draws.size(); ++k)
            offsets[k] = static_cast<int32_t>(RoundHalfEvenSmall(static_cast<double>(UnitOf(draws[k])) * span - Level));
        Bgra* row = view.Row(y);
        auto add = [&offsets](Bgra& p, size_t k) {
            // One offset a pixel, the same for its three channels; it lies
            // within +-2^30, so the sums fit 32 bits.
            const int32_t d = offsets[k];
            p.b = static_cast<uint8_t>(std::clamp(p.b + d, 0, 255));
            p.g = static_cast<uint8_t>(std::clamp(p.g + d, 0, 255));
            p.r = static_cast<uint8_t>(std::clamp(p.r + d, 0, 255));
        };
        if (step == 1) {
            for (size_t k = 0; k < offsets.size(); ++k) add(row[k], k);
        } else {
            for (size_t k = 0; k < offsets.size(); ++k) add(row[static_cast<int64_t>(k) * step], k);
        }
    });
    frame.Finish();
}

void cDIBFilter::Diffuse(cDIB& DIB, int32_t xRange, int32_t yRange, int32_t DiffuseStep) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    const int step = std::max(DiffuseStep, 1);
    const int32_t xSpan = checked::Mul(2, xRange);
    const int32_t ySpan = checked::Mul(2, yRange);
    const PixelView& copy = frame.Source();
    const PixelView& picture = frame.Target();
    ProgressCounter counter = ProgressCounter::RowIndex();
    frame.Rows(Stepped(frame.Height(), step), counter, [&](int y) {
        for (int64_t x = 0; x < frame.Width(); x += step) {
            const float u1 = NextRandom();
            const float u2 = NextRandom();
            const int32_t nx = std::clamp(RoundToInt32(static_cast<double>(u1) * xSpan + static_cast<double>(x) - xRange), 0,
                                          frame.Width() - 1);
            const int32_t ny = std::clamp(RoundToInt32(static_cast<double>(u2) * ySpan + y - static_cast<double>(yRange)), 0,
                                          frame.Height() - 1);
            const Bgra& from = copy(nx, ny);
            Bgra& to = picture(static_cast<int>(x), y);
            to.b = from.b;
            to.g = from.g;
            to.r = from.r;
        }
    });
    frame.Finish();
}

void cDIBFilter::Pixelize(cDIB& DIB, int32_t PixelSize) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    // A block size below 1 leaves no pixel to take the mean of.
    if (PixelSize <= 0) throw DivisionByZero();
    const int64_t size = PixelSize;
    const int width = frame.Width();
    const int height = frame.Height();
    const PixelView& copy = frame.Source();
    const PixelView& picture = frame.Target();
    // Every row of a row of blocks takes the same means, so they are worked
    // out once when the filter enters that row of blocks: the channel sums
    // of each column over the block's rows, then of each block's columns;
    // the means make a row pattern that every row of the block copies
    // (keeping its fourth bytes).
    std::vector<uint64_t> columnSums(static_cast<size_t>(width) * 3);
    std::vector<uint32_t> pattern(static_cast<size_t>(width));
    int64_t meansFor = -1;
    ProgressCounter counter = ProgressCounter::RowIndex();
    frame.Rows(All(height), counter, [&](int y) {
        const int64_t top = size * (y / size);
        if (top != meansFor) {
            meansFor = top;
            const int64_t rowEnd = std::min<int64_t>(top + size, height);
            std::fill(columnSums.begin(), columnSums.end(), 0);
            for (int64_t yy = top; yy < rowEnd; ++yy) {
                const Bgra* row = copy.Row(static_cast<int>(yy));
                for (int x = 0; x < width; ++x) {
                    columnSums[3 * static_cast<size_t>(x)] += row[x].b;
                    columnSums[3 * static_cast<size_t>(x) + 1] += row[x].g;
                    columnSums[3 * static_cast<size_t>(x) + 2] += row[x].r;
                }
            }
            for (int64_t x0 = 0; x0 < width; x0 += size) {
                const int64_t x1 = std::min<int64_t>(x0 + size, width);
                uint64_t sum[3] = {0, 0, 0};
                for (int64_t x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c) sum[c] += columnSums[static_cast<size_t>(3 * x + c)];
                const auto n = static_cast<uint64_t>((x1 - x0) * (rowEnd - top));
                const uint32_t mean = static_cast<uint32_t>(sum[0] / n) | static_cast<uint32_t>(sum[1] / n) << 8 |
                                      static_cast<uint32_t>(sum[2] / n) << 16;
                std::fill(pattern.begin() + x0, pattern.begin() + x1, mean);
            }
        }
        Bgra* row = picture.Row(y);
        for (int x = 0; x < width; ++x) SetWord(row[x], (Word(row[x]) & 0xFF000000u) | pattern[static_cast<size_t>(x)]);
    });
    frame.Finish();
}

void cDIBFilter::Scanlines(cDIB& DIB, int32_t BlackLevel, int32_t WhiteLevel) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const auto wF = static_cast<float>(WhiteLevel / 100.0 + 1);
    const auto bF = static_cast<float>(1 - BlackLevel / 100.0);
    std::array<uint8_t, 256> brighter{}, darker{};
    for (int i = 0; i < 256; ++i) {
        const double w = static_cast<double>(wF) * i, b = static_cast<double>(bF) * i;
        brighter[i] = w > 255 ? 255 : RoundToByte(w);
        darker[i] = b < 0 ? 0 : RoundToByte(b);
    }
    const PlacedTables brighten(brighter, brighter, brighter), darken(darker, darker, darker);
    const PixelView& view = frame.Target();
    auto apply = [&](int y, const PlacedTables& tables) {
        EachPixel(view.Row(y), frame.Width(), [&](Bgra& p) { tables.Apply(p); });
    };
    ProgressCounter counter = ProgressCounter::RowIndex();
    // Row pairs from the bottom: the lower row brightened, the upper one
    // darkened; with an odd height the top row stays.
    frame.Rows({0, frame.Height() - 2, 2}, counter, [&](int y) {
        apply(y, brighten);
        apply(y + 1, darken);
    });
    frame.Finish();
}

}  // namespace imaging
