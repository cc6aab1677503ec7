#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/Hsl.h"
#include "imaging/filters/PointPass.h"
#include "imaging/filters/cDIBFilter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace imaging {

using namespace filters;

namespace {

// A colour given as 0x00BBGGRR.
struct Colour {
    explicit Colour(uint32_t v)
        : r(static_cast<int>(v & 0xFF)), g(static_cast<int>((v >> 8) & 0xFF)), b(static_cast<int>((v >> 16) & 0xFF)) {}
    int r, g, b;
};

// The pixels near one colour: the squared distance d2 of a pixel from it
// must not exceed the radius tol2 (from the tolerance in percent), and the
// closeness a = 1 - d2 / tol2 weighs the change, full at the colour itself
// and nothing at the edge of the radius.
class Nearness {
public:
    Nearness(uint32_t colour, int32_t tolerance)
        : from_(colour), tol2_(RoundToInt32(std::pow(tolerance * 127.5 / 100, 2) + 1)) {}

    // Bit i set when pixel i of the `count` (up to 16) from `p` lies within
    // the radius. Whole groups of 16 are worked out many pixels at a time;
    // the squared distances are the same integers either way.
    uint32_t NearMask(const Bgra* p, int count) const {
#ifdef __SSE2__
        if (count == 16) return NearMask16(p);
#endif
        uint32_t mask = 0;
        for (int i = 0; i < count; ++i) mask |= static_cast<uint32_t>(Distance(p[i]) <= tol2_) << i;
        return mask;
    }
    // The closeness of a pixel within the radius.
    float Closeness(const Bgra& p) const { return static_cast<float>(1.0 - static_cast<double>(Distance(p)) / tol2_); }
    const Colour& From() const { return from_; }

private:
    int32_t Distance(const Bgra& p) const {
        return (p.g - from_.g) * (p.g - from_.g) + (p.b - from_.b) * (p.b - from_.b) + (p.r - from_.r) * (p.r - from_.r);
    }
#ifdef __SSE2__
    // Four pixels: each channel less the colour's as a 16-bit difference
    // (the fourth byte's made 0), squared and summed in pairs, then the
    // pairs of each pixel added; -1 in the lanes of pixels outside.
    __m128i FarOfFour(const Bgra* p) const {
        const __m128i from = _mm_setr_epi16(static_cast<int16_t>(from_.b), static_cast<int16_t>(from_.g),
                                            static_cast<int16_t>(from_.r), 0, static_cast<int16_t>(from_.b),
                                            static_cast<int16_t>(from_.g), static_cast<int16_t>(from_.r), 0);
        const __m128i colour = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i zero = _mm_setzero_si128();
        const __m128i lo = _mm_and_si128(_mm_sub_epi16(_mm_unpacklo_epi8(v, zero), from), colour);
        const __m128i hi = _mm_and_si128(_mm_sub_epi16(_mm_unpackhi_epi8(v, zero), from), colour);
        const __m128 pairsLo = _mm_castsi128_ps(_mm_madd_epi16(lo, lo));
        const __m128 pairsHi = _mm_castsi128_ps(_mm_madd_epi16(hi, hi));
        const __m128i d2 = _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(pairsLo, pairsHi, _MM_SHUFFLE(2, 0, 2, 0))),
                                         _mm_castps_si128(_mm_shuffle_ps(pairsLo, pairsHi, _MM_SHUFFLE(3, 1, 3, 1))));
        return _mm_cmpgt_epi32(d2, _mm_set1_epi32(tol2_));
    }
    uint32_t NearMask16(const Bgra* p) const {
        const __m128i far01 = _mm_packs_epi32(FarOfFour(p), FarOfFour(p + 4));
        const __m128i far23 = _mm_packs_epi32(FarOfFour(p + 8), FarOfFour(p + 12));
        return ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(far01, far23))) & 0xFFFFu;
    }
#endif

    Colour from_;
    int32_t tol2_;
};

// Every pixel within the radius, row by row: change(pixel, closeness). The pixels are
// tested sixteen at a time, so that the runs of far pixels (most of a
// picture, as a rule) cost next to nothing and no branch a pixel is
// mispredicted; the memory ahead is asked for early, as the tests go
// faster than it comes in by itself.
template <class Change>
void NearPass(FilterFrame& frame, const Nearness& nearness, Change&& change) {
    ProgressCounter counter = ProgressCounter::RowIndex();
    RowPass(frame, counter, [&](Bgra* row, int width) {
        for (int x = 0; x < width; x += 16) {
            PrefetchAhead(row + x);
            for (uint32_t near = nearness.NearMask(row + x, std::min(16, width - x)); near != 0; near &= near - 1) {
                Bgra& p = row[x + std::countr_zero(near)];
                change(p, nearness.Closeness(p));
            }
        }
    });
}

// A byte `a` (0 to 1) of the way from `from` towards `to`: the result lies
// between the two, so it is a byte without a test.
inline uint8_t Between(double from, double to, double a) {
    return static_cast<uint8_t>(RoundHalfEvenSmall(a * (to - from) + from));
}

// Each channel a part `a` of the way to the target colour.
void BlendToward(Bgra& p, const Colour& to, float a) {
    p.b = Between(p.b, to.b, a);
    p.g = Between(p.g, to.g, a);
    p.r = Between(p.r, to.r, a);
}

}  // namespace

void cDIBFilter::Shift(cDIB& DIB, uint32_t ColorFrom, int32_t Inc, int32_t Tolerance) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const Nearness nearness(ColorFrom, Tolerance);
    // The shifted values are held as 16-bit integers: Inc + i must fit one.
    std::array<int16_t, 256> shifted{};
    for (int i = 0; i < 256; ++i) {
        const int32_t v = checked::Add(Inc, i);
        if (v < INT16_MIN || v > INT16_MAX) throw Overflow();
        shifted[i] = static_cast<int16_t>(checked::Clamp(v));
    }
    NearPass(frame, nearness, [&](Bgra& p, float a) {
        // The single-precision result lies between v and its shifted value.
        auto move = [&](uint8_t v) {
            return static_cast<uint8_t>(RoundHalfEvenSmall(static_cast<float>(shifted[v] - v) * a + static_cast<float>(v)));
        };
        const uint8_t b = move(p.b), g = move(p.g), r = move(p.r);
        p.b = b;
        p.g = g;
        p.r = r;
    });
    frame.Finish();
}

void cDIBFilter::ReplaceL(cDIB& DIB, uint32_t ColorFrom, uint32_t ColorTo, int32_t Tolerance, int32_t LTolerance) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const Nearness nearness(ColorFrom, Tolerance);
    const Colour to(ColorTo);
    const int fromSum = nearness.From().b + nearness.From().g + nearness.From().r;
    const auto limit = static_cast<float>(LTolerance / 100.0);
    // Whether a pixel of each channel sum passes the lightness test.
    std::array<bool, 766> lightEnough{};
    for (int sum = 0; sum < 766; ++sum)
        lightEnough[sum] = static_cast<float>(std::fabs((sum - fromSum) / 765.0)) <= limit;
    NearPass(frame, nearness, [&](Bgra& p, float a) {
        if (lightEnough[p.b + p.g + p.r]) BlendToward(p, to, a);
    });
    frame.Finish();
}

// The hue and saturation test uses HSL: hue in sextants from 0 to 6, so
// that HTolerance / 20 spans 0 to 5 sextants for tolerances of 0 to 100;
// saturation from 0 to 1 against STolerance / 100. The hue difference is
// the plain absolute difference.
void cDIBFilter::ReplaceHS(cDIB& DIB, uint32_t ColorFrom, uint32_t ColorTo, int32_t Tolerance, int32_t HTolerance,
                           int32_t STolerance) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const Nearness nearness(ColorFrom, Tolerance);
    const Colour to(ColorTo);
    const Hsl from = RgbToHsl(nearness.From().r, nearness.From().g, nearness.From().b);
    const auto hueLimit = static_cast<float>(HTolerance / 20.0);
    const auto saturationLimit = static_cast<float>(STolerance / 100.0);
    NearPass(frame, nearness, [&](Bgra& p, float a) {
        const Hsl own = RgbToHsl(p.r, p.g, p.b);
        if (std::fabs(static_cast<float>(own.h - from.h)) > hueLimit) return;
        if (std::fabs(static_cast<float>(own.s - from.s)) > saturationLimit) return;
        BlendToward(p, to, a);
    });
    frame.Finish();
}

// Every pixel takes the colour of HSL(Hue, Saturation, its lightness x
// Luminosity), with its lightness (b + g + r) / 765, hue in sextants (0 to
// 6, taken modulo 6) and saturation and the scaled lightness clamped to 0
// to 1. The result depends only on b + g + r, so it is tabled.
void cDIBFilter::Colorize(cDIB& DIB, float Hue, float Saturation, float Luminosity) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    std::array<Bgra, 766> colour{};
    for (int sum = 0; sum < 766; ++sum) {
        const double lightness = sum / 765.0 * static_cast<double>(Luminosity);
        HslToRgb(Hue, Saturation, lightness, colour[sum].r, colour[sum].g, colour[sum].b);
    }
    ProgressCounter counter = ProgressCounter::RowIndex();
    PointPass(frame, counter, [&](Bgra& p) {
        const Bgra& c = colour[p.b + p.g + p.r];
        p.b = c.b;
        p.g = c.g;
        p.r = c.r;
    });
    frame.Finish();
}

}  // namespace imaging
