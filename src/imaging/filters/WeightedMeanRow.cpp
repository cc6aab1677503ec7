#include "imaging/filters/WeightedMeanRow.h"

#include "imaging/ImagingErrors.h"

#include <algorithm>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZV_X86_VECTORS 1
#endif

namespace imaging::filters {

WeightedMeanRow::WeightedMeanRow(int32_t weight, int32_t divisor, bool eight, int sign, int64_t lowest,
                                 std::vector<int16_t> table)
    : weight_(weight), eight_(eight), sign_(sign), lowest_(lowest), table_(std::move(table)) {
#ifdef ZV_X86_VECTORS
    // Sixteen-bit lanes take the numerator and divide it by a multiply and
    // a shift, tried against the table for every numerator the weight
    // allows. A negative numerator only occurs where the result is clamped
    // (Sharpen), and clamps to 0 whatever its quotient.
    const int64_t highest = lowest_ + static_cast<int64_t>(table_.size()) - 1;
    const bool fits = lowest_ >= INT16_MIN && highest <= INT16_MAX && weight_ >= INT16_MIN && weight_ <= INT16_MAX &&
                      divisor > 0 && (sign_ == 1 || sign_ == -1);
    for (int s = 0; s < 16 && fits && shift_ < 0; ++s) {
        const int64_t m = ((int64_t{1} << (16 + s)) + divisor - 1) / divisor;
        if (m > 0xFFFF) break;
        bool exact = true;
        for (int64_t n = lowest_; n <= highest && exact; ++n) {
            const int16_t v = table_[static_cast<size_t>(n - lowest_)];
            const int64_t q = (std::max<int64_t>(n, 0) * m) >> (16 + s);
            exact = v >= 0 && std::min<int64_t>(q, 255) == v;
        }
        if (exact) magic_ = static_cast<uint16_t>(m), shift_ = s;
    }
    avx2_ = __builtin_cpu_supports("avx2");
#endif
}

void WeightedMeanRow::Run(const uint8_t* below, const uint8_t* centre, const uint8_t* above, const uint8_t* next,
                          uint8_t* out, int width, int16_t* columns) const {
    int at = 4;
    if (Lanes())
        at = avx2_ ? RunAvx2(below, centre, above, next, out, width, columns)
                   : RunSse2(below, centre, above, next, out, width, columns);
    for (int x = at / 4; x <= width - 2; ++x) {
        const int px = 4 * x;
        int16_t v[3];
        for (int c = 0; c < 3; ++c) {
            const int mid = centre[px + c];
            const int sum = eight_ ? below[px - 4 + c] + below[px + c] + below[px + 4 + c] + centre[px - 4 + c] +
                                         centre[px + 4 + c] + above[px - 4 + c] + above[px + c] + above[px + 4 + c]
                                   : centre[px - 4 + c] + centre[px + 4 + c] + below[px + c] + above[px + c];
            v[c] = table_[static_cast<size_t>(int64_t{weight_} * mid + sign_ * sum - lowest_)];
            if (v[c] < 0) throw Overflow();
        }
        out[px] = static_cast<uint8_t>(v[0]);
        out[px + 1] = static_cast<uint8_t>(v[1]);
        out[px + 2] = static_cast<uint8_t>(v[2]);
    }
}

#ifdef ZV_X86_VECTORS

namespace {

// The column sums from byte `from` to the row's end.
void ColumnsFrom(int from, const uint8_t* below, const uint8_t* centre, const uint8_t* above, int width,
                 int16_t* columns) {
    for (int i = from; i < width * 4; ++i) columns[i] = static_cast<int16_t>(below[i] + centre[i] + above[i]);
}

}  // namespace

int WeightedMeanRow::RunSse2(const uint8_t* below, const uint8_t* centre, const uint8_t* above, const uint8_t* next,
                             uint8_t* out, int width, int16_t* columns) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // With the eight neighbours, w x c + sign x (the nine's sum - c) is
    // (w - sign) x c + sign x the nine's sum: the column sums are taken
    // whole. The 16-bit lanes wrap alike either way.
    const int16_t centreWeight = static_cast<int16_t>(eight_ ? weight_ - sign_ : weight_);
    const __m128i weights = _mm_set1_epi16(centreWeight);
    const __m128i magics = _mm_set1_epi16(static_cast<int16_t>(magic_));
    const __m128i shifts = _mm_cvtsi32_si128(shift_);
    auto load = [](const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); };
    auto wide = [&](const uint8_t* p) { return _mm_unpacklo_epi8(_mm_loadl_epi64(static_cast<const __m128i*>(static_cast<const void*>(p))), zero); };
    if (eight_) {
        // The sums of three rows, column by column: 16 bits hold 765.
        int i = 0;
        for (; i + 16 <= width * 4; i += 16) {
            if (i % 64 == 0) __builtin_prefetch(next + i);
            const __m128i b = load(below + i), c = load(centre + i), a = load(above + i);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + i),
                             _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero)),
                                           _mm_unpacklo_epi8(a, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + i + 8),
                             _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero)),
                                           _mm_unpackhi_epi8(a, zero)));
        }
        ColumnsFrom(i, below, centre, above, width, columns);
    }
    // Two pixels (eight bytes) from byte `from`: their quotients.
    auto half = [&](int from) {
        __m128i sum;
        if (eight_)
            sum = _mm_add_epi16(_mm_add_epi16(load(columns + from - 4), load(columns + from)), load(columns + from + 4));
        else
            sum = _mm_add_epi16(_mm_add_epi16(wide(centre + from - 4), wide(centre + from + 4)),
                                _mm_add_epi16(wide(below + from), wide(above + from)));
        if (centreWeight == 0 && sign_ > 0) return _mm_srl_epi16(_mm_mulhi_epu16(sum, magics), shifts);  // Blur
        const __m128i weighted = _mm_mullo_epi16(weights, wide(centre + from));
        const __m128i n = sign_ > 0 ? _mm_add_epi16(weighted, sum) : _mm_sub_epi16(weighted, sum);
        return _mm_srl_epi16(_mm_mulhi_epu16(_mm_max_epi16(n, zero), magics), shifts);
    };
    int at = 4;
    for (; at + 16 <= 4 * (width - 1); at += 16) {
        if (!eight_ && at % 64 == 4) __builtin_prefetch(next + at);
        const __m128i v = _mm_packus_epi16(half(at), half(at + 8));
        const __m128i was = load(out + at);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                         _mm_or_si128(_mm_andnot_si128(fourth, v), _mm_and_si128(was, fourth)));
    }
    return at;
}

// The AVX2 steps, as functions of their own: a lambda would not take the
// target of the function it is in.
#define ZV_AVX2 __attribute__((target("avx2"), always_inline)) inline

namespace {

ZV_AVX2 __m256i Load256(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }

// Sixteen bytes widened to sixteen 16-bit lanes.
ZV_AVX2 __m256i Wide256(const uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(static_cast<const __m128i*>(static_cast<const void*>(p))));
}

struct Avx2Constants {
    __m256i weights, magics;  // the centre's weight as RunSse2 takes it
    __m128i shifts;
    bool plainSum;  // the centre's weight 0, the sum added: the quotient of the sum alone
    bool subtract;  // the sum taken away
};

// Four pixels (sixteen bytes) from byte `from`: their quotients.
ZV_AVX2 __m256i QuotientsAvx2(const Avx2Constants& k, bool eight, const uint8_t* below, const uint8_t* centre,
                              const uint8_t* above, const int16_t* columns, int from) {
    __m256i sum;
    if (eight)
        sum = _mm256_add_epi16(_mm256_add_epi16(Load256(columns + from - 4), Load256(columns + from)),
                               Load256(columns + from + 4));
    else
        sum = _mm256_add_epi16(_mm256_add_epi16(Wide256(centre + from - 4), Wide256(centre + from + 4)),
                               _mm256_add_epi16(Wide256(below + from), Wide256(above + from)));
    if (k.plainSum) return _mm256_srl_epi16(_mm256_mulhi_epu16(sum, k.magics), k.shifts);
    const __m256i weighted = _mm256_mullo_epi16(k.weights, Wide256(centre + from));
    const __m256i n = k.subtract ? _mm256_sub_epi16(weighted, sum) : _mm256_add_epi16(weighted, sum);
    return _mm256_srl_epi16(_mm256_mulhi_epu16(_mm256_max_epi16(n, _mm256_setzero_si256()), k.magics), k.shifts);
}

}  // namespace

__attribute__((target("avx2"))) int WeightedMeanRow::RunAvx2(const uint8_t* below, const uint8_t* centre,
                                                              const uint8_t* above, const uint8_t* next, uint8_t* out,
                                                              int width, int16_t* columns) const {
    const __m256i fourth = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const auto centreWeight = static_cast<int16_t>(eight_ ? weight_ - sign_ : weight_);
    const Avx2Constants k{_mm256_set1_epi16(centreWeight), _mm256_set1_epi16(static_cast<int16_t>(magic_)),
                          _mm_cvtsi32_si128(shift_), centreWeight == 0 && sign_ > 0, sign_ < 0};
    if (eight_) {
        int i = 0;
        for (; i + 16 <= width * 4; i += 16) {
            if (i % 64 == 0) __builtin_prefetch(next + i);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(columns + i),
                                _mm256_add_epi16(_mm256_add_epi16(Wide256(below + i), Wide256(centre + i)), Wide256(above + i)));
        }
        ColumnsFrom(i, below, centre, above, width, columns);
    }
    int at = 4;
    for (; at + 32 <= 4 * (width - 1); at += 32) {
        if (!eight_ && at % 64 == 4) __builtin_prefetch(next + at);
        // The pack works within each half of the register: put the
        // quarters back in order.
        const __m256i v = _mm256_permute4x64_epi64(
            _mm256_packus_epi16(QuotientsAvx2(k, eight_, below, centre, above, columns, at),
                                QuotientsAvx2(k, eight_, below, centre, above, columns, at + 16)),
            0xD8);
        const __m256i was = Load256(out + at);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at),
                            _mm256_or_si256(_mm256_andnot_si256(fourth, v), _mm256_and_si256(was, fourth)));
    }
    return at;
}

#else

int WeightedMeanRow::RunSse2(const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, uint8_t*, int,
                             int16_t*) const {
    return 4;
}
int WeightedMeanRow::RunAvx2(const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, uint8_t*, int,
                             int16_t*) const {
    return 4;
}

#endif

}  // namespace imaging::filters
