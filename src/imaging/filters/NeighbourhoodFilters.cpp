#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/GreyRow.h"
#include "imaging/filters/Neighbourhood.h"
#include "imaging/filters/PointPass.h"
#include "imaging/filters/WeightedMeanRow.h"
#include "imaging/filters/cDIBFilter.h"
#include "platform/runtime/ParallelBands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
// The usual weights take a faster road with the same results: the division
// comes from a table of every numerator the weight allows (or, where that
// is exact, a multiply and a shift in vector lanes), and the picture is
// filtered in place.
void WeightedMean(cDIB& picture, ProgressListener* listener, WorkingCopy copy, int32_t weight, int32_t divisor,
                  bool eight, int sign, bool clamp) {
    const int64_t around = (eight ? 8 : 4) * 255;
    const int64_t lo = std::min<int64_t>(0, int64_t{weight} * 255) - (sign < 0 ? around : 0);
    const int64_t hi = std::max<int64_t>(0, int64_t{weight} * 255) + (sign > 0 ? around : 0);
    ProgressCounter counter = ProgressCounter::RowIndex();
    if (divisor == 0 || hi - lo >= kLargestTable || lo < INT32_MIN || hi > INT32_MAX) {
        FilterFrame frame(picture, listener, copy);
        InteriorPass(frame, frame.Source(), counter, [&](const Window& w, Channel c, int, int) {
            const int32_t sum = sign * (eight ? w.SumOfEight(c) : w.SumOfFour(c));
            const int32_t v = checked::Div(checked::Add(checked::Mul(weight, w.Centre(c)), sum), divisor);
            return clamp ? checked::Clamp(v) : checked::StoreByte(v);
        });
        frame.Finish();
        return;
    }
    FilterFrame frame(picture, listener, WorkingCopy::None);
    const WeightedMeanRow row(weight, divisor, eight, sign, lo, QuotientTable(lo, hi, divisor, clamp));
    const int width = frame.Width(), height = frame.Height();
    auto bytesOf = [&](int y) { return reinterpret_cast<uint8_t*>(frame.Target().Row(y)); };
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // A band of rows filtered in place from the bottom up, `belowFirst` and
    // `aboveLast` being the rows around it as they were. A row is written
    // only after the one above it has been read, so the band keeps only the
    // rows below and at the centre as they were (two rows in place of a
    // copy of the whole picture, which cost more than the filter's own
    // arithmetic).
    auto band = [&](int first, int last, const uint8_t* belowFirst, const uint8_t* aboveLast, bool raise) {
        std::vector<uint8_t> keptBelow(rowBytes), keptCentre(rowBytes);
        std::vector<int16_t> columns(rowBytes + 8);
        for (int y = first; y <= last; ++y) {
            std::swap(keptBelow, keptCentre);
            std::memcpy(keptCentre.data(), bytesOf(y), rowBytes);
            const uint8_t* above = y == last ? aboveLast : bytesOf(y + 1);
            // The row after `above` is asked for while this one is worked
            // out: the arithmetic alone keeps too few reads in flight.
            const uint8_t* next = y + 2 < height ? bytesOf(y + 2) : above;
            row.Run(y == first ? belowFirst : keptBelow.data(), keptCentre.data(), above, next, bytesOf(y), width,
                    columns.data());
            if (raise) frame.RaiseProgress(counter.After(y));
        }
    };
    const int interior = height - 2;
    // A large picture whose pixels cannot fail is filtered in bands side
    // by side, each band starting from copies of the rows around it. The
    // rows' Progress is raised on this thread, in order, as their bands are
    // done, while later bands go on.
    const std::vector<platform::Band> bands =
        row.Lanes() ? platform::SplitIntoBands(interior, platform::BandRows(width))
                    : std::vector<platform::Band>{};
    if (bands.size() > 1) {
        std::vector<std::vector<uint8_t>> around;
        for (const platform::Band& b : bands) {
            // Interior row i is picture row i + 1: the rows below and above
            // the band's picture rows.
            around.emplace_back(bytesOf(b.first), bytesOf(b.first) + rowBytes);
            around.emplace_back(bytesOf(b.last + 2), bytesOf(b.last + 2) + rowBytes);
        }
        platform::RunBands(
            bands,
            [&](const platform::Band& b) {
                const size_t k = static_cast<size_t>(&b - bands.data());
                band(b.first + 1, b.last + 1, around[2 * k].data(), around[2 * k + 1].data(), false);
            },
            [&](const platform::Band& b) {
                for (int y = b.first + 1; y <= b.last + 1; ++y) frame.RaiseProgress(counter.After(y));
            });
    } else if (interior > 0) {
        // The border rows are never written.
        band(1, interior, bytesOf(0), bytesOf(height - 1), true);
    }
    frame.Finish();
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
        if (f == 0.0f) return;  // no division: the filter fails before its first pixel
        int64_t lowest = INT64_MAX, highest = INT64_MIN;
        for (int c = 0; c < 256; ++c) {
            const double product = RoundHalfEven(static_cast<float>(c) * f);
            if (!(product >= INT32_MIN && product <= INT32_MAX)) continue;
            centre_[c] = static_cast<int64_t>(product);
            lowest = std::min(lowest, centre_[c]);
            highest = std::max(highest, centre_[c]);
        }
        if (lowest > highest || highest - lowest > kLargestTable) return;
        const int64_t first = lowest - 765;
        result_.resize(static_cast<size_t>(highest + 765 - first + 1));
        for (size_t i = 0; i < result_.size(); ++i) {
            const int64_t t = first + static_cast<int64_t>(i);
            const double v = RoundHalfEven(static_cast<double>(t) / static_cast<double>(f));
            const bool fits = t >= INT32_MIN && t <= INT32_MAX && v >= INT32_MIN && v <= INT32_MAX;
            result_[i] = fits ? checked::Clamp(static_cast<int64_t>(v)) : int16_t{-1};
        }
        // Every centre has its p: each value's place in the table, less 765.
        tabled_ = std::none_of(centre_.begin(), centre_.end(), [](int64_t p) { return p == kNone; });
        for (int c = 0; c < 256 && tabled_; ++c) start_[c] = static_cast<int32_t>(centre_[c] - first);
#ifdef __SSE2__
        // Single-precision lanes give p exactly (the product is single, its
        // rounding to an integer halves to even), and t as a single while it
        // stays below 2^24; whether their quotient t / f, rounded and
        // clamped, is the table's value is tried for every t.
        lanes_ = tabled_ && first > -(int64_t{1} << 23) && first + static_cast<int64_t>(result_.size()) < (int64_t{1} << 23);
        for (size_t i = 0; i < result_.size() && lanes_; ++i) {
            const float q = std::nearbyint(static_cast<float>(first + static_cast<int64_t>(i)) / f);
            lanes_ = std::clamp(q, 0.0f, 255.0f) == static_cast<float>(result_[i]);
        }
#endif
    }

#ifdef __SSE2__
    // Whether Row can work four pixels at a time.
    bool Lanes() const { return lanes_; }
    // The results of four pixels (the fourth bytes come out 0): the centres
    // and the sums of their neighbours in 16-bit lanes, as pixels unpacked.
    __m128i Four(__m128i centreLo, __m128i centreHi, __m128i sumLo, __m128i sumHi) const {
        const __m128 f = _mm_set1_ps(f_);
        const __m128i zero = _mm_setzero_si128();
        auto one = [&](__m128i centre, __m128i sum) {  // a pixel: four 32-bit lanes
            const __m128i p = _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(centre), f));
            const __m128i t = _mm_add_epi32(p, sum);
            return _mm_cvtps_epi32(_mm_div_ps(_mm_cvtepi32_ps(t), f));
        };
        // 16-bit sums widened with their signs.
        auto wideLo = [](__m128i v) { return _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16); };
        auto wideHi = [](__m128i v) { return _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16); };
        const __m128i p0 = one(_mm_unpacklo_epi16(centreLo, zero), wideLo(sumLo));
        const __m128i p1 = one(_mm_unpackhi_epi16(centreLo, zero), wideHi(sumLo));
        const __m128i p2 = one(_mm_unpacklo_epi16(centreHi, zero), wideLo(sumHi));
        const __m128i p3 = one(_mm_unpackhi_epi16(centreHi, zero), wideHi(sumHi));
        return _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
    }
#endif

    uint8_t Of(int c, int sum) const {
        if (tabled_) {
            const int16_t v = result_[static_cast<size_t>(start_[c] + sum)];
            if (v < 0) throw Overflow();
            return static_cast<uint8_t>(v);
        }
        // A factor too large for the table: the plain checked arithmetic.
        if (centre_[c] == kNone) throw Overflow();
        const int32_t t = checked::Add(static_cast<int32_t>(centre_[c]), sum);
        return checked::Clamp(RoundToInt32(t / static_cast<double>(f_)));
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
    bool tabled_ = false;
    bool lanes_ = false;
    std::array<int32_t, 256> start_{};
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
    frame.Rows(All(frame.Height()), counter,
               [&](int y) { GreyRow(dst.Row(y), frame.Width(), kReliefWeights, ReliefGrey); });
}

}  // namespace

void cDIBFilter::Blur(cDIB& DIB, int32_t Level) {
    if (!DIB.hDIB()) return;  // an empty picture: nothing happens, nothing is raised
    const int32_t w = checked::Sub(101, Level);
    WeightedMean(DIB, Listener(), WorkingCopy::ByLoadBlt, w, checked::Add(w, 8), true, 1, false);
}

void cDIBFilter::Soften(cDIB& DIB, int32_t Level) {
    if (!DIB.hDIB()) return;  // an empty picture: nothing happens, nothing is raised
    const int32_t w = checked::Sub(101, Level);
    WeightedMean(DIB, Listener(), WorkingCopy::ByLoadDIBBlt, w, checked::Add(w, 4), false, 1, false);
}

void cDIBFilter::Sharpen(cDIB& DIB, int32_t Level) {
    if (!DIB.hDIB()) return;  // an empty picture: nothing happens, nothing is raised
    const int32_t w = checked::Sub(109, Level);
    WeightedMean(DIB, Listener(), WorkingCopy::ByLoadDIBBlt, w, checked::Sub(w, 8), true, -1, true);
}

void cDIBFilter::Relieve(cDIB& DIB, int32_t Level) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    const auto f = static_cast<float>(checked::Sub(101, Level) / 10.0);
    const int width = frame.Width();
    // No division: the first interior pixel fails, before anything changed.
    if (f == 0.0f && width > 2 && frame.Height() > 2) throw DivisionByZero();
    const ReliefOfSums relief(f);
    const PixelView& copy = frame.Source();
    const PixelView& picture = frame.Target();
    ProgressCounter counter = ProgressCounter::RowIndex();
    frame.Rows(Interior(frame.Height()), counter, [&](int y) {
        // Row pointers of bytes: below, centre and above in the copy.
        const auto* below = reinterpret_cast<const uint8_t*>(copy.Row(y - 1));
        const auto* centre = reinterpret_cast<const uint8_t*>(copy.Row(y));
        const auto* above = reinterpret_cast<const uint8_t*>(copy.Row(y + 1));
        auto* out = reinterpret_cast<uint8_t*>(picture.Row(y));
        int i = 4;
#ifdef __SSE2__
        if (relief.Lanes()) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
            auto at = [](const uint8_t* row) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row)); };
            // Sixteen bytes a row at each of the six neighbours' places.
            for (; i + 16 <= 4 * (width - 1); i += 16) {
                if (i % 64 == 4) {  // the memory ahead: the copy's new row and the picture's
                    PrefetchAhead(reinterpret_cast<const Bgra*>(above + i));
                    PrefetchAhead(reinterpret_cast<const Bgra*>(out + i));
                }
                const __m128i plus[3] = {at(below + i + 4), at(centre + i + 4), at(below + i)};
                const __m128i minus[3] = {at(above + i - 4), at(centre + i - 4), at(above + i)};
                __m128i sumLo = zero, sumHi = zero;
                for (int k = 0; k < 3; ++k) {
                    sumLo = _mm_sub_epi16(_mm_add_epi16(sumLo, _mm_unpacklo_epi8(plus[k], zero)), _mm_unpacklo_epi8(minus[k], zero));
                    sumHi = _mm_sub_epi16(_mm_add_epi16(sumHi, _mm_unpackhi_epi8(plus[k], zero)), _mm_unpackhi_epi8(minus[k], zero));
                }
                const __m128i c = at(centre + i);
                const __m128i v = relief.Four(_mm_unpacklo_epi8(c, zero), _mm_unpackhi_epi8(c, zero), sumLo, sumHi);
                const __m128i was = at(out + i);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                                 _mm_or_si128(_mm_andnot_si128(fourth, v), _mm_and_si128(was, fourth)));
            }
        }
#endif
        for (; i < 4 * (width - 1); i += 4) {
            uint8_t v[3];
            for (int c = 0; c < 3; ++c) {
                const int sum = below[i + 4 + c] + centre[i + 4 + c] + below[i + c] - above[i - 4 + c] -
                                centre[i - 4 + c] - above[i + c];
                v[c] = relief.Of(centre[i + c], sum);
            }
            out[i] = v[0], out[i + 1] = v[1], out[i + 2] = v[2];
        }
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
