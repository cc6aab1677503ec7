/*
 * Filters picture rows for a PNG file, choosing for each row the filter whose output has the least
 * sum of magnitudes. Next unpacks a row into the file's byte order, tries the five filters, writes
 * the type byte and the filtered bytes, and keeps the raw row as the one above the next. Rows must
 * therefore come in order from top to bottom, with Start called first when the run begins below
 * the picture's top. With SSE2 the work goes 16 bytes at a time and scalar code finishes the row,
 * both by the same arithmetic.
 */
#include "platform/gdi/PngRowFilters.h"

#include "platform/gdi/RgbRows.h"

#include <array>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform::gdiplus::encoders::png {

namespace {

// The filtered byte of x for each filter type.
inline uint8_t Filtered(FilterType type, int x, int a, int b, int c) {
    // Differences wrap modulo 256, which a decoder undoes by adding: x = 10 and a = 20 give 246,
    // and 246 + 20 wraps back to 10.
    switch (type) {
    case kNone: return static_cast<uint8_t>(x);
    case kSub: return static_cast<uint8_t>(x - a);
    case kUp: return static_cast<uint8_t>(x - b);
    case kAverage: return static_cast<uint8_t>(x - ((a + b) >> 1));
    case kPaeth: return static_cast<uint8_t>(x - PaethPredictor(a, b, c));
    }
    return 0;
}

// The magnitude of a filtered byte taken as a signed value.
inline int Magnitude(uint8_t v) { return v < 128 ? v : 256 - v; }

#ifdef __SSE2__

// The five filters of 16 bytes at once: x the raw bytes, a their left
// neighbours, b the bytes above, c those above left.
struct Lanes {
    __m128i x, a, b, c;

    // At i = 0 this reads bpp bytes before both rows, so the buffers need room in front; those
    // bytes count as zero for the first pixel.
    static Lanes At(const uint8_t* raw, const uint8_t* prior, size_t i, int bpp) {
        auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        return {load(raw + i), load(raw + i - bpp), load(prior + i), load(prior + i - bpp)};
    }
    __m128i Sub() const { return _mm_sub_epi8(x, a); }
    __m128i Up() const { return _mm_sub_epi8(x, b); }
    // PNG wants (a + b) >> 1, but the byte average of SSE2 rounds up: 5 and 8 give 7, their lowest
    // bits differ, and taking off 1 leaves 6.
    __m128i Average() const {
        // The rounded-up mean less the bit it rounded up by.
        const __m128i floor = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
        return _mm_sub_epi8(x, floor);
    }
    __m128i Paeth() const {
        const __m128i zero = _mm_setzero_si128();
        // The predictors of eight bytes in 16-bit lanes: the low or high half.
        auto half = [&](bool high) {
            auto unpack = [&](__m128i v) { return high ? _mm_unpackhi_epi8(v, zero) : _mm_unpacklo_epi8(v, zero); };
            const __m128i a16 = unpack(a), b16 = unpack(b), c16 = unpack(c);
            // Sixteen bits are needed, as the differences span -255 to 255 and their sum twice
            // that. With p = a + b - c, the distances of p from a, b and c reduce to |b - c|, |a -
            // c| and |a + b - 2c|.
            const __m128i bc = _mm_sub_epi16(b16, c16), ac = _mm_sub_epi16(a16, c16);
            auto abs16 = [&](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
            const __m128i pa = abs16(bc), pb = abs16(ac), pc = abs16(_mm_add_epi16(bc, ac));
            // Strict comparisons keep PNG's tie order of a, then b, then c. For a = 50, b = 80, c
            // = 60 the distances are 20, 10 and 10: a loses, c does not beat b, and 80 is
            // predicted.
            const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
            const __m128i cOverB = _mm_cmpgt_epi16(pb, pc);
            const __m128i bOrC = _mm_or_si128(_mm_and_si128(cOverB, c16), _mm_andnot_si128(cOverB, b16));
            return _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, a16));
        };
        // The lanes hold plain byte values, so packing saturates nothing, and low before high
        // restores the byte order.
        const __m128i predicted = _mm_packus_epi16(half(false), half(true));
        return _mm_sub_epi8(x, predicted);
    }
    __m128i Of(FilterType type) const {
        switch (type) {
        case kNone: return x;
        case kSub: return Sub();
        case kUp: return Up();
        case kAverage: return Average();
        case kPaeth: return Paeth();
        }
        return x;
    }
};

// The sum of the magnitudes of 16 filtered bytes, added to `sum`.
inline __m128i AddMagnitudes(__m128i sum, __m128i v) {
    // The smaller of v and its negation, unsigned, is the magnitude: 246 against 10 gives 10, and
    // 128 stays 128. The sum against zero then yields one total per eight bytes in 64-bit lanes,
    // so long rows do not overflow.
    const __m128i magnitude = _mm_min_epu8(v, _mm_sub_epi8(_mm_setzero_si128(), v));
    return _mm_add_epi64(sum, _mm_sad_epu8(magnitude, _mm_setzero_si128()));
}

inline uint64_t Total(__m128i sum) {
    return static_cast<uint64_t>(_mm_cvtsi128_si64(sum)) +
           static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sum, sum)));
}

#endif

}  // namespace

// The zeros in prior_ stand for the row above the picture's first. current_ takes its size from
// prior_, which must therefore be initialised before it.
RowFilter::RowFilter(RowLayout layout)
    : layout_(layout), prior_(kLead + layout.RawBytes() + 16, 0), current_(prior_.size(), 0) {}

// Makes the given row the one above the next without writing output: a band starting at row 100
// passes row 99 here, so its bytes match those of an undivided run.
void RowFilter::Start(const uint8_t* pixels) { Unpack(pixels, RowAt(prior_)); }

void RowFilter::Unpack(const uint8_t* pixels, uint8_t* raw) const {
    if (layout_.alpha)
        platform::gdi::PackRgbaRow(pixels, layout_.width, raw);
    else
        platform::gdi::PackRgbRow(pixels, layout_.width, raw);
}

FilterType RowFilter::Next(const uint8_t* pixels, uint8_t* out) {
    uint8_t* raw = RowAt(current_);
    Unpack(pixels, raw);
    const uint8_t* prior = RowAt(prior_);
    const size_t bytes = layout_.RawBytes();
    const int bpp = layout_.BytesPerPixel();

    std::array<uint64_t, 5> sums{};
    size_t i = 0;
#ifdef __SSE2__
    {
        __m128i s[5] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(),
                        _mm_setzero_si128()};
        // Only whole groups of 16 are taken: a row of 50 bytes gets three rounds, and the scalar
        // loop adds the last two to the same sums.
        for (; i + 16 <= bytes; i += 16) {
            const Lanes l = Lanes::At(raw, prior, i, bpp);
            s[kNone] = AddMagnitudes(s[kNone], l.x);
            s[kSub] = AddMagnitudes(s[kSub], l.Sub());
            s[kUp] = AddMagnitudes(s[kUp], l.Up());
            s[kAverage] = AddMagnitudes(s[kAverage], l.Average());
            s[kPaeth] = AddMagnitudes(s[kPaeth], l.Paeth());
        }
        for (int t = 0; t < 5; ++t) sums[t] = Total(s[t]);
    }
#endif
    for (size_t k = i; k < bytes; ++k) {
        const int x = raw[k], a = raw[k - bpp], b = prior[k], c = prior[k - bpp];
        for (int t = 0; t < 5; ++t) sums[t] += Magnitude(Filtered(static_cast<FilterType>(t), x, a, b, c));
    }
    // On equal sums the lower filter type stays, so the choice is the same on every run.
    int best = 0;
    for (int t = 1; t < 5; ++t)
        if (sums[t] < sums[best]) best = t;
    const auto type = static_cast<FilterType>(best);

    out[0] = type;
    uint8_t* filtered = out + 1;
    i = 0;
#ifdef __SSE2__
    // The filters read raw and prior, never the output, so the order in which groups are written
    // does not matter.
    for (; i + 16 <= bytes; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(filtered + i), Lanes::At(raw, prior, i, bpp).Of(type));
#endif
    for (; i < bytes; ++i) filtered[i] = Filtered(type, raw[i], raw[i - bpp], prior[i], prior[i - bpp]);
    // Swapping makes this row the prior one without copying, and the next call overwrites the
    // older buffer. It must follow the filtering, which still reads both.
    std::swap(prior_, current_);
    return type;
}

}  // namespace platform::gdiplus::encoders::png
