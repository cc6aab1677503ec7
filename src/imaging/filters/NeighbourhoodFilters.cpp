#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/Neighbourhood.h"
#include "imaging/filters/cDIBFilter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace imaging {

using namespace filters;

namespace {

// A table of results for every numerator from `lo` on: the numerator
// divided by the divisor (truncated), clamped or, when it is not a byte,
// marked -1 so that the pixel that meets it fails as the plain arithmetic
// would.
std::vector<int16_t> QuotientTable(int64_t lo, int64_t hi, int32_t divisor, bool clamp) {
    std::vector<int16_t> table(static_cast<size_t>(hi - lo + 1));
    for (int64_t n = lo; n <= hi; ++n) {
        const int64_t q = n / divisor;
        table[static_cast<size_t>(n - lo)] = static_cast<int16_t>(clamp ? checked::Clamp(q) : (q < 0 || q > 255 ? -1 : q));
    }
    return table;
}

// Tables above this many entries are not worth building: such weights
// take the plain checked arithmetic.
constexpr int64_t kLargestTable = int64_t{1} << 22;

// A weighted mean of the centre and some neighbours: (w x c + sum) \ d,
// stored as it is (Blur, Soften) or clamped (Sharpen, whose sum is taken
// away). Every step is checked: a divisor of zero or a result outside a
// byte that is not clamped ends the filter at that pixel.
//
// The usual weights take a faster road with the same results: the window
// sums come from running column sums, and the division from a table of
// every numerator the weight allows.
void WeightedMean(FilterFrame& frame, int32_t weight, int32_t divisor, bool eight, int sign, bool clamp) {
    const int64_t around = (eight ? 8 : 4) * 255;
    const int64_t lo = std::min<int64_t>(0, int64_t{weight} * 255) - (sign < 0 ? around : 0);
    const int64_t hi = std::max<int64_t>(0, int64_t{weight} * 255) + (sign > 0 ? around : 0);
    ProgressCounter counter = ProgressCounter::RowIndex();
    if (divisor == 0 || hi - lo >= kLargestTable || lo < INT32_MIN || hi > INT32_MAX) {
        InteriorPass(frame, frame.Source(), counter, [&](const Window& w, Channel c, int, int) {
            const int32_t sum = sign * (eight ? w.SumOfEight(c) : w.SumOfFour(c));
            const int32_t v = checked::Div(checked::Add(checked::Mul(weight, w.Centre(c)), sum), divisor);
            return clamp ? checked::Clamp(v) : checked::StoreByte(v);
        });
        return;
    }
    const std::vector<int16_t> table = QuotientTable(lo, hi, divisor, clamp);
    const int width = frame.Width();
    std::vector<int32_t> columns(static_cast<size_t>(width) * 4);
    frame.Rows(Interior(frame.Height()), counter, [&](int y) {
        const auto* below = reinterpret_cast<const uint8_t*>(frame.Source().Row(y - 1));
        const auto* centre = reinterpret_cast<const uint8_t*>(frame.Source().Row(y));
        const auto* above = reinterpret_cast<const uint8_t*>(frame.Source().Row(y + 1));
        auto* out = reinterpret_cast<uint8_t*>(frame.Target().Row(y));
        if (eight)
            for (int i = 0; i < width * 4; ++i) columns[i] = below[i] + centre[i] + above[i];
        for (int x = 1; x <= width - 2; ++x) {
            const int at = 4 * x;
            int16_t v[3];
            for (int c = 0; c < 3; ++c) {
                const int mid = centre[at + c];
                const int sum = eight ? columns[at - 4 + c] + columns[at + c] + columns[at + 4 + c] - mid
                                      : centre[at - 4 + c] + centre[at + 4 + c] + below[at + c] + above[at + c];
                v[c] = table[static_cast<size_t>(weight * mid + sign * sum - lo)];
                if (v[c] < 0) throw Overflow();
            }
            out[at] = static_cast<uint8_t>(v[0]);
            out[at + 1] = static_cast<uint8_t>(v[1]);
            out[at + 2] = static_cast<uint8_t>(v[2]);
        }
    });
}

// Emboss and Engrave: the difference with one diagonal partner as a grey
// relief around 128, then every pixel turned grey.
void Relief(FilterFrame& frame, int32_t level, bool connectMargins, int sign) {
    const int k = connectMargins ? 1 : 2;
    const auto f = static_cast<float>(level / 100.0);
    const int lastX = frame.Width() - k;
    const int lastY = frame.Height() - k;
    const PixelView& src = frame.Source();
    const PixelView& dst = frame.Target();
    // The relief value of every difference d from -255 to 255.
    std::array<uint8_t, 511> relief{};
    for (int d = -255; d <= 255; ++d)
        relief[d + 255] = checked::Clamp(static_cast<int64_t>(RoundHalfEven(std::fabs(static_cast<double>(f) * d + 128))));
    ProgressCounter counter = ProgressCounter::Half();
    frame.Rows({0, lastY, 1}, counter, [&](int y) {
        // The partner is one column left and one row up; the left column is
        // compared with the pixel above, the last row of the pass with the
        // bottom row.
        const int y1 = y == lastY ? 0 : y + 1;
        for (int x = 0; x <= lastX; ++x) {
            const int x1 = x == 0 ? 0 : x - 1;
            uint8_t out[3];
            for (int i = 0; i < 3; ++i) {
                const Channel c = kChannels[i];
                out[i] = relief[sign * (src(x, y).*c - src(x1, y1).*c) + 255];
            }
            dst(x, y).b = out[0];
            dst(x, y).g = out[1];
            dst(x, y).r = out[2];
        }
    });
    frame.Rows(All(frame.Height()), counter, [&](int y) {
        Bgra* row = dst.Row(y);
        for (int x = 0; x < frame.Width(); ++x) {
            const uint8_t g = RoundToByte(0.707 * row[x].g + 0.222 * row[x].r + 0.071 * row[x].b);
            row[x].b = row[x].g = row[x].r = g;
        }
    });
}

}  // namespace

void cDIBFilter::Blur(cDIB& DIB, int32_t Level) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadBlt);
    if (frame.Empty()) return;
    const int32_t w = checked::Sub(101, Level);
    WeightedMean(frame, w, checked::Add(w, 8), true, 1, false);
    frame.Finish();
}

void cDIBFilter::Soften(cDIB& DIB, int32_t Level) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    const int32_t w = checked::Sub(101, Level);
    WeightedMean(frame, w, checked::Add(w, 4), false, 1, false);
    frame.Finish();
}

void cDIBFilter::Sharpen(cDIB& DIB, int32_t Level) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    const int32_t w = checked::Sub(109, Level);
    WeightedMean(frame, w, checked::Sub(w, 8), true, -1, true);
    frame.Finish();
}

void cDIBFilter::Relieve(cDIB& DIB, int32_t Level) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    const auto f = static_cast<float>(checked::Sub(101, Level) / 10.0);
    // The result of a centre c with the six weighted neighbours adding up
    // to s, for every c and s: p = c x f rounded, t = p + s, v = t / f
    // rounded and clamped; -1 where that arithmetic overflows, so that the
    // pixel meeting it fails.
    std::vector<int16_t> result;
    if (f != 0.0f) {
        result.resize(256 * 1531);
        for (int c = 0; c < 256; ++c) {
            for (int sum = -765; sum <= 765; ++sum) {
                int16_t v = -1;
                try {
                    const int32_t t = checked::Add(RoundToInt32(static_cast<float>(c) * f), sum);
                    v = checked::Clamp(RoundToInt32(t / static_cast<double>(f)));
                } catch (const Overflow&) {
                }
                result[static_cast<size_t>(c * 1531 + sum + 765)] = v;
            }
        }
    }
    ProgressCounter counter = ProgressCounter::RowIndex();
    InteriorPass(frame, frame.Source(), counter, [&](const Window& w, Channel c, int, int) {
        if (f == 0.0f) throw DivisionByZero();
        const int sum = w.At(1, -1, c) + w.At(1, 0, c) + w.At(0, -1, c) - w.At(-1, 1, c) - w.At(-1, 0, c) - w.At(0, 1, c);
        const int16_t v = result[static_cast<size_t>(w.Centre(c) * 1531 + sum + 765)];
        if (v < 0) throw Overflow();
        return static_cast<uint8_t>(v);
    });
    frame.Finish();
}

void cDIBFilter::Contour(cDIB& DIB) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadBlt);
    if (frame.Empty()) return;
    ProgressCounter counter = ProgressCounter::RowIndex();
    InteriorPass(frame, frame.Source(), counter, [](const Window& w, Channel c, int, int) {
        return static_cast<uint8_t>(255 - (w.Max(c) - w.Centre(c)));
    });
    frame.Finish();
}

void cDIBFilter::Outline(cDIB& DIB, int32_t Level, int32_t Shift) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    ProgressCounter counter = ProgressCounter::Half();
    // Pass 1: the mean of the centre and its four direct neighbours.
    InteriorPass(frame, frame.Source(), counter, [](const Window& w, Channel c, int, int) {
        return static_cast<uint8_t>((w.Centre(c) + w.SumOfFour(c)) / 5);
    });
    // Pass 2: darkened by how much brighter the copy's window gets, then
    // shifted; the value is clamped before it is rounded, so that no
    // parameter can overflow.
    const auto k = static_cast<float>(-Level / 50.0);
    const PixelView& dst = frame.Target();
    InteriorPass(frame, frame.Source(), counter, [&](const Window& w, Channel c, int x, int y) {
        const double v = (dst(x, y).*c) - static_cast<double>(k) * (w.Max(c) - w.Centre(c)) + Shift;
        return static_cast<uint8_t>(RoundHalfEven(std::clamp(v, 0.0, 255.0)));
    });
    frame.Finish();
}

void cDIBFilter::Emboss(cDIB& DIB, int32_t Level, bool ConnectMargins) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    Relief(frame, Level, ConnectMargins, 1);
    frame.Finish();
}

void cDIBFilter::Engrave(cDIB& DIB, int32_t Level, bool ConnectMargins) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    Relief(frame, Level, ConnectMargins, -1);
    frame.Finish();
}

}  // namespace imaging
