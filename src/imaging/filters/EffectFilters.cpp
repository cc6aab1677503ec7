#include "imaging/ImagingErrors.h"
#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/FilterFrame.h"
#include "imaging/filters/PointPass.h"
#include "imaging/filters/cDIBFilter.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace imaging {

using namespace filters;

namespace {

// Adds one offset to the three channels of each of `count` pixels in a
// row, clamping each to 0 to 255. The offsets lie within +-2^30, so the
// sums fit 32 bits.
void AddOffsets(Bgra* row, const int32_t* offsets, size_t count) {
    size_t k = 0;
#ifdef __SSE2__
    // Four pixels at a time in 16-bit lanes: an offset saturated to 16
    // bits, added with saturation and packed to bytes with saturation
    // clamps just as the full sum would, for a channel lies within 0 to
    // 255. The fourth bytes are put back.
    const __m128i zero = _mm_setzero_si128();
    const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; k + 4 <= count; k += 4) {
        if (k % 16 == 0) PrefetchAhead(row + k);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + k));
        const __m128i d16 = _mm_packs_epi32(d, d);
        const __m128i pairs = _mm_unpacklo_epi16(d16, d16);        // d0 d0 d1 d1 d2 d2 d3 d3
        const __m128i first = _mm_unpacklo_epi32(pairs, pairs);    // d0 x4, d1 x4
        const __m128i second = _mm_unpackhi_epi32(pairs, pairs);   // d2 x4, d3 x4
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k));
        const __m128i out = _mm_packus_epi16(_mm_adds_epi16(_mm_unpacklo_epi8(v, zero), first),
                                             _mm_adds_epi16(_mm_unpackhi_epi8(v, zero), second));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + k),
                         _mm_or_si128(_mm_andnot_si128(fourth, out), _mm_and_si128(v, fourth)));
    }
#endif
    for (; k < count; ++k) {
        const int32_t d = offsets[k];
        Bgra& p = row[k];
        p.b = static_cast<uint8_t>(std::clamp(p.b + d, 0, 255));
        p.g = static_cast<uint8_t>(std::clamp(p.g + d, 0, 255));
        p.r = static_cast<uint8_t>(std::clamp(p.r + d, 0, 255));
    }
}

}  // namespace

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
    // Gathers the visited pixels of a stepped row, and puts them back.
    std::vector<Bgra> gathered(step == 1 ? 0 : draws.size());
    ProgressCounter counter = ProgressCounter::RowIndex();
    frame.Rows(Stepped(frame.Height(), step), counter, [&](int y) {
        random_.Fill(draws.data(), draws.size());
        // u x span - Level lies within +-Level: it always fits 32 bits.
        for (size_t k = 0; k < draws.size(); ++k)
            offsets[k] = static_cast<int32_t>(RoundHalfEvenSmall(static_cast<double>(UnitOf(draws[k])) * span - Level));
        Bgra* row = view.Row(y);
        if (step == 1) {
            AddOffsets(row, offsets.data(), offsets.size());
            return;
        }
        for (size_t k = 0; k < gathered.size(); ++k) gathered[k] = row[static_cast<int64_t>(k) * step];
        AddOffsets(gathered.data(), offsets.data(), gathered.size());
        for (size_t k = 0; k < gathered.size(); ++k) row[static_cast<int64_t>(k) * step] = gathered[k];
    });
    frame.Finish();
}

void cDIBFilter::Diffuse(cDIB& DIB, int32_t xRange, int32_t yRange, int32_t DiffuseStep) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    const int step = std::max(DiffuseStep, 1);
    const int32_t xSpan = checked::Mul(2, xRange);
    const int32_t ySpan = checked::Mul(2, yRange);
    const int width = frame.Width();
    const int height = frame.Height();
    // Plain pointers and sizes, kept apart from the pixels written.
    const Bgra* const copy = frame.Source().Row(0);
    const PixelView& picture = frame.Target();
    const auto visited = static_cast<size_t>((width - 1) / step + 1);
    // Where every sum u x span + x - range lies within +-2^31 (the range
    // and the picture not too large together), its rounding needs no test:
    // the columns and rows to take are then worked out for a whole row at
    // once, many at a time, from the row's draws taken first, two a
    // visited pixel in their order.
    const bool small = int64_t{width} + std::abs(int64_t{xRange}) < std::numeric_limits<int32_t>::max() &&
                       int64_t{height} + std::abs(int64_t{yRange}) < std::numeric_limits<int32_t>::max();
    std::vector<uint32_t> draws(small ? 2 * visited : 0);
    std::vector<int32_t> columns(small ? visited : 0), rows(small ? visited : 0);
    ProgressCounter counter = ProgressCounter::RowIndex();
    frame.Rows(Stepped(height, step), counter, [&](int y) {
        Bgra* const row = picture.Row(y);
        if (small) {
            random_.Fill(draws.data(), draws.size());
            for (size_t k = 0; k < visited; ++k) {
                const auto x = static_cast<int32_t>(k * step);
                const float u1 = UnitOf(draws[2 * k]), u2 = UnitOf(draws[2 * k + 1]);
                const double nx = RoundHalfEvenSmall(static_cast<double>(u1) * xSpan + static_cast<double>(x) - xRange);
                const double ny = RoundHalfEvenSmall(static_cast<double>(u2) * ySpan + y - static_cast<double>(yRange));
                columns[k] = std::clamp(static_cast<int32_t>(nx), 0, width - 1);
                rows[k] = std::clamp(static_cast<int32_t>(ny), 0, height - 1);
            }
            for (size_t k = 0; k < visited; ++k) {
                Bgra& to = row[k * step];
                SetWord(to, (Word(to) & 0xFF000000u) | (Word(copy[int64_t{rows[k]} * width + columns[k]]) & 0x00FFFFFFu));
            }
            return;
        }
        // Otherwise pixel by pixel, each drawing its own two numbers, so
        // that a sum that does not fit fails with no number drawn past it.
        for (int64_t x = 0; x < width; x += step) {
            const float u1 = UnitOf(random_());
            const float u2 = UnitOf(random_());
            const int32_t nx =
                std::clamp(RoundToInt32(static_cast<double>(u1) * xSpan + static_cast<double>(x) - xRange), 0, width - 1);
            const int32_t ny =
                std::clamp(RoundToInt32(static_cast<double>(u2) * ySpan + y - static_cast<double>(yRange)), 0, height - 1);
            const Bgra& from = copy[int64_t{ny} * width + nx];
            SetWord(row[x], (Word(row[x]) & 0xFF000000u) | (Word(from) & 0x00FFFFFFu));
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

}  // namespace imaging
