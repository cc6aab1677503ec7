#include "imaging/ImagingErrors.h"
#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/FilterFrame.h"
#include "imaging/filters/PointPass.h"
#include "imaging/filters/cDIBFilter.h"

#include <algorithm>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace imaging {

using namespace filters;

namespace {

// A picture value v under a texture value t: v x k + o with k = t / 127.5
// in single precision, the product single, o = t - 128 added in double,
// rounded to an integer (halves to even) and clamped.
class TextureLayer {
public:
    TextureLayer() : result_(256 * 256) {
        for (int t = 0; t < 256; ++t) {
            const auto k = static_cast<float>(t / 127.5);
            for (int v = 0; v < 256; ++v)
                result_[t * 256 + v] = checked::Clamp(RoundToInt32(static_cast<double>(static_cast<float>(v) * k) + (t - 128)));
#ifdef __SSE2__
            factor_[t] = _mm_setr_ps(k, k, k, 0.0f);
            offset_[t] = _mm_setr_epi32(t - 128, t - 128, t - 128, 0);
#endif
        }
    }

    // `count` pixels of a picture row under as many texture pixels.
    void Row(Bgra* row, const Bgra* texture, int count) const {
        int j = 0;
#ifdef __SSE2__
        // Four pixels at a time, one a vector of single-precision lanes: the
        // product is the same single-precision product, and rounding it to
        // an integer (halves to even) before adding the whole number o
        // gives what rounding the sum in double gives. Packing with
        // saturation clamps; the fourth bytes are put back.
        const __m128i zero = _mm_setzero_si128();
        const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        auto one = [&](__m128i channels, const Bgra& t) {
            return _mm_add_epi32(_mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(channels), factor_[t.b])), offset_[t.b]);
        };
        for (; j + 4 <= count; j += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + j));
            const __m128i lo = _mm_unpacklo_epi8(v, zero);
            const __m128i hi = _mm_unpackhi_epi8(v, zero);
            const __m128i p01 = _mm_packs_epi32(one(_mm_unpacklo_epi16(lo, zero), texture[j]),
                                                one(_mm_unpackhi_epi16(lo, zero), texture[j + 1]));
            const __m128i p23 = _mm_packs_epi32(one(_mm_unpacklo_epi16(hi, zero), texture[j + 2]),
                                                one(_mm_unpackhi_epi16(hi, zero), texture[j + 3]));
            const __m128i out = _mm_packus_epi16(p01, p23);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + j),
                             _mm_or_si128(_mm_andnot_si128(fourth, out), _mm_and_si128(v, fourth)));
        }
#endif
        for (; j < count; ++j) {
            const uint8_t* r = &result_[texture[j].b * 256];
            Bgra& p = row[j];
            p.b = r[p.b];
            p.g = r[p.g];
            p.r = r[p.r];
        }
    }

private:
    std::vector<uint8_t> result_;  // [t][v]
#ifdef __SSE2__
    __m128 factor_[256];
    __m128i offset_[256];
#endif
};

}  // namespace

void cDIBFilter::Texturize(cDIB& DIB, cDIB& TextureDIB) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    const int tw = TextureDIB.Width();
    const int th = TextureDIB.Height();
    if (tw <= 0 || th <= 0) throw DivisionByZero();
    if (!TextureDIB.hDIB()) throw OutOfRange();
    const int32_t tiles = checked::Add(checked::Mul(frame.Height() / th, frame.Width() / tw), 1);

    const TextureLayer layer;
    const PixelView texture = MapDIBArray(TextureDIB);
    const PixelView& picture = frame.Target();
    int32_t done = 0;
    for (int64_t y0 = 0; y0 < frame.Height(); y0 += th) {
        for (int64_t x0 = 0; x0 < frame.Width(); x0 += tw) {
            // The part of the tile inside the picture.
            const int rows = static_cast<int>(std::min<int64_t>(th, frame.Height() - y0));
            const int columns = static_cast<int>(std::min<int64_t>(tw, frame.Width() - x0));
            // The tile goes row by row, a short piece of each picture row:
            // the memory of the piece some rows on is asked for ahead.
            const int ahead = std::max(1, 2048 / (4 * columns));
            for (int i = 0; i < rows; ++i) {
                if (i + ahead < rows) PrefetchSpan(picture.Row(static_cast<int>(y0 + i + ahead)) + x0, columns);
                layer.Row(picture.Row(static_cast<int>(y0 + i)) + x0, texture.Row(i), columns);
            }
            ++done;
            frame.RaiseProgress(RoundToInt32(static_cast<double>(done) / tiles * (frame.Height() - 1)));
        }
    }
    frame.Finish();
}

}  // namespace imaging
