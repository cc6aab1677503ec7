#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/FilterFrame.h"
#include "imaging/filters/PointPass.h"
#include "imaging/filters/cDIBFilter.h"

#include <algorithm>
#include <array>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace imaging {

using namespace filters;

namespace {

// Every channel of a row scaled by a factor, by a table of the result for
// each value. Where a 16-bit fixed-point product gives that very table, a
// row goes eight channels to an instruction instead: v x k / 2^s for a
// whole k below 2^15, rounded half up, at most 255. Whether it does is
// tried on all 256 values when the scale is made.
class RowScale {
public:
    RowScale(const std::array<uint8_t, 256>& table, double factor) : placed_(table, table, table) {
        // The finest scale whose multiplier stays below 2^15, and whose
        // shifted channel (v << (16 - s)) stays below 2^16.
        for (shift_ = 16; shift_ >= 8; --shift_) {
            multiplier_ = std::lround(std::max(factor, 0.0) * (1 << shift_));
            if (multiplier_ < 32768) break;
        }
        lanes_ = shift_ >= 8;
        for (int v = 0; v < 256 && lanes_; ++v) lanes_ = Fixed(v) == table[v];
    }

    void Apply(Bgra* row, int width) const {
        int x = 0;
#ifdef __SSE2__
        if (lanes_) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
            const __m128i k = _mm_set1_epi16(static_cast<int16_t>(multiplier_));
            const int up = 16 - shift_;
            auto scaled = [&](__m128i channels) {
                const __m128i v = _mm_slli_epi16(channels, up);
                return _mm_add_epi16(_mm_mulhi_epu16(v, k), _mm_srli_epi16(_mm_mullo_epi16(v, k), 15));
            };
            for (; x + 4 <= width; x += 4) {
                if (x % 16 == 0) PrefetchAhead(row + x);
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
                const __m128i out =
                    _mm_packus_epi16(scaled(_mm_unpacklo_epi8(v, zero)), scaled(_mm_unpackhi_epi8(v, zero)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                                 _mm_or_si128(_mm_andnot_si128(fourth, out), _mm_and_si128(v, fourth)));
            }
        }
#endif
        EachPixel(row + x, width - x, [&](Bgra& p) { placed_.Apply(p); });
    }

private:
    // What the lanes give for a channel value: the 32-bit product's high
    // half plus its low half's top bit, capped at 255 by the packing (the
    // result stays below 2^15, so the packing reads it as positive).
    int Fixed(int v) const {
        const auto product = static_cast<uint32_t>(v << (16 - shift_)) * static_cast<uint32_t>(multiplier_);
        return std::min<int>(static_cast<int>((product >> 16) + ((product & 0xFFFF) >> 15)), 255);
    }

    PlacedTables placed_;
    int shift_ = 16;
    long multiplier_ = 0;
    bool lanes_ = false;
};

}  // namespace

void cDIBFilter::Scanlines(cDIB& DIB, int32_t BlackLevel, int32_t WhiteLevel) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const auto wF = static_cast<float>(WhiteLevel / 100.0 + 1);
    const auto bF = static_cast<float>(1 - BlackLevel / 100.0);
    std::array<uint8_t, 256> brighter{}, darker{};
    for (int i = 0; i < 256; ++i) {
        const double w = static_cast<double>(wF) * i, b = static_cast<double>(bF) * i;
        brighter[i] = w > 255 ? 255 : RoundToByte(w);
        darker[i] = b < 0 ? 0 : RoundToByte(b);
    }
    const RowScale brighten(brighter, wF), darken(darker, bF);
    const PixelView& view = frame.Target();
    ProgressCounter counter = ProgressCounter::RowIndex();
    // Row pairs from the bottom: the lower row brightened, the upper one
    // darkened; with an odd height the top row stays.
    frame.Rows({0, frame.Height() - 2, 2}, counter, [&](int y) {
        brighten.Apply(view.Row(y), frame.Width());
        darken.Apply(view.Row(y + 1), frame.Width());
    });
    frame.Finish();
}

}  // namespace imaging
