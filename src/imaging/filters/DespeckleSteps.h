#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The despeckle steps: a channel value c moved at most one level a step
// toward its two partners a and b. `All` takes the eight steps, otherwise
// only the four that need a difference of two.
namespace imaging::filters {

// The steps on one value. Each step's guard against leaving 0 to 255
// follows from its own comparison (a + 1 < c means c > 0), so the steps
// are plain arithmetic on the comparisons, without branches.
template <bool All>
inline int Despeckled(int c, int a, int b) {
    c -= a + 1 < c;
    if constexpr (All) {
        c -= (a < c) & (b <= c);
        c -= (b < c) & (a <= c);
    }
    c -= b + 1 < c;
    c += a > c + 1;
    if constexpr (All) {
        c += (a > c) & (b >= c);
        c += (b > c) & (a >= c);
    }
    c += b > c + 1;
    return c;
}

#ifdef __SSE2__
// The steps on sixteen bytes at once, in unsigned byte arithmetic:
// "a + 1 < c: c - 1" is max(c - 1, min(c, a + 1)) and "a > c + 1: c + 1"
// is min(c + 1, max(c, a - 1)), with the sums saturated at 0 and 255 where
// their steps cannot apply anyway; the other steps subtract or add the
// mask of their two comparisons (all ones is -1).
template <bool All>
inline __m128i Despeckled16(__m128i c, __m128i a, __m128i b) {
    const __m128i one = _mm_set1_epi8(1);
    const __m128i zero = _mm_setzero_si128();
    auto atMost = [&](__m128i x, __m128i y) { return _mm_cmpeq_epi8(_mm_subs_epu8(x, y), zero); };  // x <= y
    c = _mm_max_epu8(_mm_subs_epu8(c, one), _mm_min_epu8(c, _mm_adds_epu8(a, one)));
    if constexpr (All) {
        c = _mm_add_epi8(c, _mm_andnot_si128(atMost(c, a), atMost(b, c)));  // a < c and b <= c
        c = _mm_add_epi8(c, _mm_andnot_si128(atMost(c, b), atMost(a, c)));  // b < c and a <= c
    }
    c = _mm_max_epu8(_mm_subs_epu8(c, one), _mm_min_epu8(c, _mm_adds_epu8(b, one)));
    c = _mm_min_epu8(_mm_adds_epu8(c, one), _mm_max_epu8(c, _mm_subs_epu8(a, one)));
    if constexpr (All) {
        c = _mm_sub_epi8(c, _mm_andnot_si128(atMost(a, c), atMost(c, b)));  // a > c and b >= c
        c = _mm_sub_epi8(c, _mm_andnot_si128(atMost(b, c), atMost(c, a)));  // b > c and a >= c
    }
    return _mm_min_epu8(_mm_adds_epu8(c, one), _mm_max_epu8(c, _mm_subs_epu8(b, one)));
}
#endif

// The steps as a table, for a pass along a row, where a is the value just
// written to the left and each result waits on the one before: a look-up
// is a shorter wait than the eight steps. Every step compares a or b with
// c moved by at most four, plus or minus one, so only differences a - c
// and b - c within -6 to 6 tell results apart; and no step passes 0 or 255
// whatever c is, so the change does not depend on c itself.
template <bool All>
class DespeckleTable {
public:
    static constexpr int kReach = 6;
    static constexpr int kColumns = 16;  // the differences of b, a row for each a - c

    DespeckleTable() {
        for (int da = -255; da <= 255; ++da)
            for (int db = -kReach; db <= kReach; ++db)
                change_[static_cast<size_t>((da + 255) * kColumns + db + kReach)] = static_cast<int8_t>(
                    Despeckled<All>(128, 128 + std::clamp(da, -kReach, kReach), 128 + db) - 128);
    }
    // The part of the index that c and b give, apart from a.
    static int Base(int c, int b) { return (255 - c) * kColumns + std::clamp(b - c, -kReach, kReach) + kReach; }
    // The new value of c, from that part and a.
    int Of(int c, int base, int a) const { return c + change_[static_cast<size_t>(a * kColumns + base)]; }

private:
    std::array<int8_t, 511 * kColumns> change_{};
};

}  // namespace imaging::filters
