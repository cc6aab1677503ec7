#include "imaging/cDIB.h"
#include "imaging/filters/DespeckleSteps.h"
#include "imaging/filters/Neighbourhood.h"
#include "imaging/filters/cDIBFilter.h"

#include <algorithm>
#include <cstdlib>

namespace imaging {

using namespace filters;

namespace {

// The largest (or smallest) value of the five-pixel cross in the copy.
void RankCross(FilterFrame& frame, bool maximum) {
    ProgressCounter counter = ProgressCounter::RowIndex();
    InteriorPass(frame, frame.Source(), counter, [maximum](const Window& w, Channel c, int, int) {
        const int values[5] = {w.Centre(c), w.At(0, -1, c), w.At(-1, 0, c), w.At(1, 0, c), w.At(0, 1, c)};
        return static_cast<uint8_t>(maximum ? *std::max_element(values, values + 5) : *std::min_element(values, values + 5));
    });
}

// One row of a pass whose partners lie in other rows: no byte depends on
// another of the same row, so the row is done in one sweep over its bytes
// (the fourth byte of each pixel kept as it is), sixteen at a time.
template <bool All>
void DespeckleRowApart(uint8_t* __restrict p, const uint8_t* __restrict a, const uint8_t* __restrict b, int begin,
                       int end) {
    int i = begin;
#ifdef __SSE2__
    const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 16 <= end; i += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i v = Despeckled16<All>(c, _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i),
                         _mm_or_si128(_mm_andnot_si128(fourth, v), _mm_and_si128(c, fourth)));
    }
#endif
    for (; i < end; ++i) {
        const auto v = static_cast<uint8_t>(Despeckled<All>(p[i], a[i], b[i]));
        p[i] = (i & 3) == 3 ? p[i] : v;
    }
}

// The horizontal pass: the partner to the left was written already, so
// each value waits on the one before; the three channels go side by side,
// each value from the table.
template <bool All>
void DespeckleRowAlong(uint8_t* p, int begin, int end, const DespeckleTable<All>& table) {
    int left[3] = {p[begin - 4], p[begin - 3], p[begin - 2]};
    for (int i = begin; i < end; i += 4)
        for (int c = 0; c < 3; ++c) {
            const int value = p[i + c];
            left[c] = table.Of(value, DespeckleTable<All>::Base(value, p[i + c + 4]), left[c]);
            p[i + c] = static_cast<uint8_t>(left[c]);
        }
}

// Four passes in place over the interior: vertical, horizontal and the two
// diagonals; later pixels see the values already written.
template <bool All>
void DespecklePasses(FilterFrame& frame) {
    struct Direction {
        int ax, ay, bx, by;
    };
    const Direction directions[4] = {{0, -1, 0, 1}, {-1, 0, 1, 0}, {-1, -1, 1, 1}, {-1, 1, 1, -1}};
    const PixelView& view = frame.Target();
    static const DespeckleTable<All> table;
    const int begin = 4;
    const int end = 4 * (frame.Width() - 1);
    ProgressCounter counter = ProgressCounter::Quarter();
    for (const Direction& d : directions) {
        frame.Rows(Interior(frame.Height()), counter, [&](int y) {
            auto* p = reinterpret_cast<uint8_t*>(view.Row(y));
            if (d.ay == 0) {
                DespeckleRowAlong<All>(p, begin, end, table);
                return;
            }
            const auto* a = reinterpret_cast<const uint8_t*>(view.Row(y + d.ay)) + 4 * d.ax;
            const auto* b = reinterpret_cast<const uint8_t*>(view.Row(y + d.by)) + 4 * d.bx;
            DespeckleRowApart<All>(p, a, b, begin, end);
        });
    }
}

}  // namespace

void cDIBFilter::RankFilterMaximum(cDIB& DIB) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    RankCross(frame, true);
    frame.Finish();
}

void cDIBFilter::RankFilterMinimum(cDIB& DIB) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    RankCross(frame, false);
    frame.Finish();
}

void cDIBFilter::Despeckle(cDIB& DIB) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    DespecklePasses<false>(frame);
    frame.Finish();
}

void cDIBFilter::DespeckleMore(cDIB& DIB) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    DespecklePasses<true>(frame);
    frame.Finish();
}

void cDIBFilter::SaltAndPepperRemoval(cDIB& DIB, int32_t Threshold) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::ByLoadDIBBlt);
    if (frame.Empty()) return;
    const PixelView& copy = frame.Source();
    const PixelView& picture = frame.Target();
    ProgressCounter counter = ProgressCounter::RowIndex();
    // Each position stands for the 2 x 2 block above and right of it and
    // the ring of twelve pixels around the block. Replacements go into the
    // copy too, so later (overlapping) positions see the cleaned values.
    frame.Rows({1, frame.Height() - 3, 1}, counter, [&](int y) {
        for (int x = 1; x <= frame.Width() - 3; ++x) {
            int sum[3] = {0, 0, 0};
            for (int i = -1; i <= 2; ++i)
                for (int j = -1; j <= 2; ++j) {
                    if (i >= 0 && i <= 1 && j >= 0 && j <= 1) continue;
                    const Bgra& p = copy(x + j, y + i);
                    sum[0] += p.b;
                    sum[1] += p.g;
                    sum[2] += p.r;
                }
            const int mean[3] = {sum[0] / 12, sum[1] / 12, sum[2] / 12};
            for (int i = 0; i <= 1; ++i)
                for (int j = 0; j <= 1; ++j) {
                    Bgra& p = copy(x + j, y + i);
                    const bool odd = std::abs(mean[0] - p.b) > Threshold || std::abs(mean[1] - p.g) > Threshold ||
                                     std::abs(mean[2] - p.r) > Threshold;
                    if (!odd) continue;
                    for (Bgra* q : {&p, &picture(x + j, y + i)}) {
                        q->b = static_cast<uint8_t>(mean[0]);
                        q->g = static_cast<uint8_t>(mean[1]);
                        q->r = static_cast<uint8_t>(mean[2]);
                    }
                }
        }
    });
    frame.Finish();
}

}  // namespace imaging
