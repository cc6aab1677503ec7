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

// Relieve's result for a centre c with the six weighted neighbours adding
// up to s: p = c x f rounded, t = p + s, v = t / f rounded and clamped,
// failing with Overflow where that arithmetic overflows. p is tabled for
// every c, and the result for every t that the p and the sums from -765 to
// 765 give, as long as those are not too many (a factor of a few hundred);
// -1 marks a t whose arithmetic overflows.
class ReliefOfSums {
public:
    explicit ReliefOfSums(float f) : f_(f) {
        if (f == 0.0f) return;  // no division: the filter fails at its first pixel
        int64_t lowest = INT64_MAX, highest = INT64_MIN;
        for (int c = 0; c < 256; ++c) {
            const double product = RoundHalfEven(static_cast<float>(c) * f);
            if (!(product >= INT32_MIN && product <= INT32_MAX)) continue;
            centre_[c] = static_cast<int64_t>(product);
            lowest = std::min(lowest, centre_[c]);
            highest = std::max(highest, centre_[c]);
        }
        if (lowest > highest || highest - lowest > kLargestTable) return;
        first_ = lowest - 765;
        result_.resize(static_cast<size_t>(highest + 765 - first_ + 1));
        for (size_t i = 0; i < result_.size(); ++i) {
            const int64_t t = first_ + static_cast<int64_t>(i);
            const double v = RoundHalfEven(static_cast<double>(t) / static_cast<double>(f));
            const bool fits = t >= INT32_MIN && t <= INT32_MAX && v >= INT32_MIN && v <= INT32_MAX;
            result_[i] = fits ? checked::Clamp(static_cast<int64_t>(v)) : int16_t{-1};
        }
    }

    uint8_t Of(int c, int sum) const {
        if (centre_[c] == kNone) throw Overflow();
        if (result_.empty()) {  // a factor too large for the table: the plain checked arithmetic
            const int32_t t = checked::Add(static_cast<int32_t>(centre_[c]), sum);
            return checked::Clamp(RoundToInt32(t / static_cast<double>(f_)));
        }
        const int16_t v = result_[static_cast<size_t>(centre_[c] + sum - first_)];
        if (v < 0) throw Overflow();
        return static_cast<uint8_t>(v);
    }

private:
    static constexpr int64_t kNone = INT64_MIN;
    static constexpr int64_t kLargestTable = int64_t{1} << 16;
    float f_;
    std::array<int64_t, 256> centre_ = [] {
        std::array<int64_t, 256> none{};
        none.fill(kNone);
        return none;
    }();
    int64_t first_ = 0;
    std::vector<int16_t> result_;
};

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
    const ReliefOfSums relief(f);
    ProgressCounter counter = ProgressCounter::RowIndex();
    InteriorPass(frame, frame.Source(), counter, [&](const Window& w, Channel c, int, int) {
        if (f == 0.0f) throw DivisionByZero();
        const int sum = w.At(1, -1, c) + w.At(1, 0, c) + w.At(0, -1, c) - w.At(-1, 1, c) - w.At(-1, 0, c) - w.At(0, 1, c);
        return relief.Of(w.Centre(c), sum);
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
