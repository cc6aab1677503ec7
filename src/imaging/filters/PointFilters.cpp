#include "imaging/Luma.h"
#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/PointPass.h"
#include "imaging/filters/cDIBFilter.h"

#include <algorithm>
#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace imaging {

using namespace filters;

namespace {

// i \ 3 for every sum of three channels.
std::array<uint8_t, 766> ThirdOfSum() {
    std::array<uint8_t, 766> table{};
    for (int i = 0; i < 766; ++i) table[i] = static_cast<uint8_t>(i / 3);
    return table;
}

// Turns a row grey: each pixel's three channels become its Luma.
void GreyRow(Bgra* row, int width) {
    int x = 0;
#ifdef __SSE2__
    // Four pixels at a time: the grey in whole thousandths t = 587 g + 114 b
    // + 299 r (pairs of 16-bit products summed), then (t + 499) \ 1000,
    // which is Luma's rounding for every t that does not end in exactly
    // half a unit. t is below 2^18, so t + 499, the quotient and q x 1000
    // are exact in single precision, and the single-precision quotient of
    // such whole numbers truncates to the whole quotient. A run of four
    // with a t ending in 500 goes to Luma itself.
    const __m128i weights = _mm_setr_epi16(114, 587, 299, 0, 114, 587, 299, 0);
    const __m128i zero = _mm_setzero_si128();
    const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128 thousand = _mm_set1_ps(1000.0f);
    auto thousandths = [&](__m128i pixels) {
        const __m128 lo = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpacklo_epi8(pixels, zero), weights));
        const __m128 hi = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpackhi_epi8(pixels, zero), weights));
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
                const uint8_t grey = Luma(row[i].b, row[i].g, row[i].r);
                row[i].b = row[i].g = row[i].r = grey;
            }
            continue;
        }
        const __m128i grey = _mm_cvttps_epi32(q);
        const __m128i spread = _mm_or_si128(grey, _mm_or_si128(_mm_slli_epi32(grey, 8), _mm_slli_epi32(grey, 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(spread, _mm_and_si128(v, fourth)));
    }
#endif
    for (; x < width; ++x) {
        const uint8_t grey = Luma(row[x].b, row[x].g, row[x].r);
        row[x].b = row[x].g = row[x].r = grey;
    }
}

}  // namespace

std::array<uint8_t, 256> filters::ShiftTable(int32_t increment) {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = checked::Clamp(checked::Add(increment, i));
    return table;
}

void cDIBFilter::Greys(cDIB& DIB) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    ProgressCounter counter = ProgressCounter::RowIndex();
    RowPass(frame, counter, [](Bgra* row, int width) { GreyRow(row, width); });
    frame.Finish();
}

void cDIBFilter::Negative(cDIB& DIB) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    ProgressCounter counter = ProgressCounter::RowIndex();
    // Each channel xor 0xFF, the fourth byte kept: one xor a pixel.
    RowPass(frame, counter, [](Bgra* row, int width) {
        for (int x = 0; x < width; ++x) SetWord(row[x], Word(row[x]) ^ 0x00FFFFFFu);
    });
    frame.Finish();
}

void cDIBFilter::Saturation(cDIB& DIB, int32_t Level) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const std::array<uint8_t, 766> third = ThirdOfSum();
    const auto s = static_cast<float>(Level / 100.0);
    // result[grey][value]: the value pushed away from (or toward) the grey,
    // clamped before it is rounded so that no level can overflow.
    std::vector<uint8_t> result(256 * 256);
    for (int grey = 0; grey < 256; ++grey)
        for (int v = 0; v < 256; ++v)
            result[grey * 256 + v] = static_cast<uint8_t>(
                RoundHalfEven(std::clamp(static_cast<double>(s) * (v - grey) + v, 0.0, 255.0)));
    ProgressCounter counter = ProgressCounter::RowIndex();
    PointPass(frame, counter, [&](Bgra& p) {
        const uint8_t* row = &result[third[p.b + p.g + p.r] * 256];
        p.b = row[p.b];
        p.g = row[p.g];
        p.r = row[p.r];
    });
    frame.Finish();
}

void cDIBFilter::ShiftRGB(cDIB& DIB, int32_t RInc, int32_t GInc, int32_t BInc) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const PlacedTables shifted(ShiftTable(BInc), ShiftTable(GInc), ShiftTable(RInc));
    ProgressCounter counter = ProgressCounter::RowIndex();
    PointPass(frame, counter, [&](Bgra& p) { shifted.Apply(p); });
    frame.Finish();
}

}  // namespace imaging
