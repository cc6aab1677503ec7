#pragma once
#include "imaging/PixelView.h"
#include "imaging/Rounding.h"
#include "imaging/filters/PointPass.h"

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace imaging::filters {

// The weights of a grey in whole thousandths, adding up to 1000.
struct GreyWeights {
    int16_t blue, green, red;
};
inline constexpr GreyWeights kLumaWeights{114, 587, 299};
inline constexpr GreyWeights kReliefWeights{71, 707, 222};

// The grey of the relief filters: 0.707 x green + 0.222 x red + 0.071 x
// blue, in double precision in that order, rounded to a byte (halves to
// even). The sum in whole thousandths is exact, and the double sum strays
// from it by far less than a thousandth, so it rounds the same way unless
// the exact sum ends in exactly half a unit; only then is the double sum
// worked out.
inline uint8_t ReliefGrey(int blue, int green, int red) {
    const int thousandths = 707 * green + 222 * red + 71 * blue;
    const int rest = thousandths % 1000;
    if (rest != 500) return static_cast<uint8_t>(thousandths / 1000 + (rest > 500));
    return RoundToByte(0.707 * green + 0.222 * red + 0.071 * blue);
}

// Turns a row grey: each pixel's three channels become grey(b, g, r), a
// rounding of the weighted sum that, where the sum in thousandths does not
// end in exactly half a unit, is that sum rounded to the nearest whole.
template <class Grey>
void GreyRow(Bgra* row, int width, GreyWeights weights, Grey&& grey) {
    int x = 0;
#ifdef __SSE2__
    // Four pixels at a time: the sum in whole thousandths t (pairs of 16-bit
    // products added), then (t + 499) \ 1000, the rounding for every t that
    // does not end in exactly half a unit. t is below 2^18, so t + 499, the
    // quotient and q x 1000 are exact in single precision, and the
    // single-precision quotient of such whole numbers truncates to the
    // whole quotient. A run of four with a t ending in 500 goes to grey().
    const __m128i w = _mm_setr_epi16(weights.blue, weights.green, weights.red, 0, weights.blue, weights.green,
                                     weights.red, 0);
    const __m128i zero = _mm_setzero_si128();
    const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128 thousand = _mm_set1_ps(1000.0f);
    auto thousandths = [&](__m128i pixels) {
        const __m128 lo = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpacklo_epi8(pixels, zero), w));
        const __m128 hi = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpackhi_epi8(pixels, zero), w));
        return _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0))),
                             _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1))));
    };
    for (; x + 4 <= width; x += 4) {
        if (x % 16 == 0) PrefetchAhead(row + x);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128 t = _mm_cvtepi32_ps(thousandths(v));
        const __m128 q = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_div_ps(_mm_add_ps(t, _mm_set1_ps(499.0f)), thousand)));
        if (_mm_movemask_ps(_mm_cmpeq_ps(_mm_add_ps(_mm_mul_ps(q, thousand), _mm_set1_ps(500.0f)), t)) != 0) {
            for (int i = x; i < x + 4; ++i) {
                const uint8_t g = grey(row[i].b, row[i].g, row[i].r);
                row[i].b = row[i].g = row[i].r = g;
            }
            continue;
        }
        const __m128i g = _mm_cvttps_epi32(q);
        const __m128i spread = _mm_or_si128(g, _mm_or_si128(_mm_slli_epi32(g, 8), _mm_slli_epi32(g, 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(spread, _mm_and_si128(v, fourth)));
    }
#else
    static_cast<void>(weights);
#endif
    for (; x < width; ++x) {
        const uint8_t g = grey(row[x].b, row[x].g, row[x].r);
        row[x].b = row[x].g = row[x].r = g;
    }
}

}  // namespace imaging::filters
