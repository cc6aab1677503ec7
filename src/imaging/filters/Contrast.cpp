#include "imaging/Rounding.h"
#include "imaging/cDIB.h"
#include "imaging/filters/CheckedArithmetic.h"
#include "imaging/filters/PointPass.h"
#include "imaging/filters/cDIBFilter.h"

#include <array>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace imaging {

using namespace filters;

namespace {

// The sum over a row of each pixel's (b + g + r) \ 3. Sixteen pixels (a
// cache line) at a time, with the memory ahead asked for: the loop is so
// short that it would otherwise wait on the memory most of its time.
uint64_t SumOfThirds(const Bgra* row, int width) {
    uint64_t sum = 0;
    int x = 0;
#ifdef __SSE2__
    // Four pixels a vector: each channel sum (at most 765) in the low half
    // of a 32-bit lane, its third the high half of its product with 21846
    // (exact for every sum up to 765), the thirds added lane by lane.
    static_assert([] {
        for (uint32_t s = 0; s <= 765; ++s)
            if (((s * 21846u) >> 16) != s / 3) return false;
        return true;
    }());
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i third = _mm_set1_epi32(21846);
    __m128i lanes = _mm_setzero_si128();
    for (; x + 16 <= width; x += 16) {
        PrefetchAhead(row + x);
        for (int i = 0; i < 16; i += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + i));
            const __m128i channels = _mm_add_epi32(
                _mm_add_epi32(_mm_and_si128(v, byte), _mm_and_si128(_mm_srli_epi32(v, 8), byte)),
                _mm_and_si128(_mm_srli_epi32(v, 16), byte));
            lanes = _mm_add_epi32(lanes, _mm_mulhi_epu16(channels, third));
        }
    }
    // Each lane holds at most 255 x width / 4: no row is wide enough to
    // overflow it.
    alignas(16) uint32_t partial[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(partial), lanes);
    sum = uint64_t{partial[0]} + partial[1] + partial[2] + partial[3];
#endif
    for (; x < width; ++x) sum += ThirdOfChannelSum(Word(row[x]));
    return sum;
}

// One cycle of bringing channels that left 0 to 255 back, handing half of
// what one loses at either end to each of the other two. Every step is
// worked out whether it applies or not and its result chosen, so that no
// branch hangs on the colour: a step that does not apply adds 0 and keeps
// the channel. On three bytes it changes nothing. `Add` adds two channel
// values: checked, or plain where no sum can overflow.
template <int32_t (*Add)(int32_t, int32_t)>
inline void BalanceCycle(int32_t& b, int32_t& g, int32_t& r) {
    const bool allLow = (b <= 0) & (g <= 0) & (r <= 0);
    b = allLow ? 0 : b, g = allLow ? 0 : g, r = allLow ? 0 : r;
    const bool allHigh = (b >= 255) & (g >= 255) & (r >= 255);
    b = allHigh ? 255 : b, g = allHigh ? 255 : g, r = allHigh ? 255 : r;
    // Half the loss of `from` (truncated toward zero) to `to1` and `to2`.
    auto share = [](int32_t& from, int32_t& to1, int32_t& to2) {
        const int32_t low = from < 0 ? from / 2 : 0;
        to1 = Add(to1, low), to2 = Add(to2, low), from = from < 0 ? 0 : from;
        const int32_t high = from > 255 ? (from - 255) / 2 : 0;
        to1 = Add(to1, high), to2 = Add(to2, high), from = from > 255 ? 255 : from;
    };
    share(b, g, r);
    share(g, b, r);
    share(r, b, g);
}

inline int32_t PlainAdd(int32_t a, int32_t b) { return a + b; }

inline bool AllBytes(int32_t b, int32_t g, int32_t r) { return static_cast<uint32_t>(b | g | r) <= 255; }

// The channels brought back into 0 to 255, a cycle at a time, as the low
// three bytes of a pixel's word.
template <int32_t (*Add)(int32_t, int32_t)>
uint32_t Balanced(int32_t b, int32_t g, int32_t r) {
    while (!AllBytes(b, g, r)) BalanceCycle<Add>(b, g, r);
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// Whether balancing values of the table can never overflow. Let the excess
// of a value be how far it lies below 0 or above 255, and E the sum of the
// three channels' excesses. Setting all three to 0 or 255 makes E 0; a
// step that hands half of one channel's excess e (truncated) to each of
// the other two takes e away and adds at most 2 x (e \ 2) <= e: E never
// grows. So every value, and every sum an addition makes (it is the new
// value), lies within E0 of 0 to 255, E0 being the excess the three table
// values start with, at most three times the table's largest.
bool BalanceCannotOverflow(const std::array<int32_t, 256>& table) {
    int64_t largest = 0;
    for (const int32_t v : table) largest = std::max<int64_t>(largest, v < 0 ? -int64_t{v} : int64_t{v} - 255);
    return 255 + 3 * largest <= std::numeric_limits<int32_t>::max();
}

}  // namespace

void cDIBFilter::Contrast(cDIB& DIB, int32_t Level) {
    FilterFrame frame(DIB, Listener(), WorkingCopy::None);
    if (frame.Empty()) return;
    ProgressCounter counter = ProgressCounter::Half();
    // The mean grey. 64-bit: a 300-dpi page of bright pixels overflows 32.
    int64_t sum = 0;
    RowPass(frame, counter, [&](Bgra* row, int width) { sum += static_cast<int64_t>(SumOfThirds(row, width)); });
    const auto mean = static_cast<int32_t>(sum / (int64_t{frame.Width()} * frame.Height()));

    const auto f = static_cast<float>(checked::Add(Level, 100) / 100.0);
    std::array<int32_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = RoundToInt32(static_cast<double>(f) * (i - mean) + mean);

    if (!BalanceCannotOverflow(table)) {
        // Every pixel in turn, every sum checked: the filter fails at the
        // pixel whose balancing overflows, the pixels before it written.
        PointPass(frame, counter, [&](Bgra& p) {
            const uint32_t balanced = Balanced<checked::Add>(table[p.b], table[p.g], table[p.r]);
            SetWord(p, (Word(p) & 0xFF000000u) | balanced);
        });
        frame.Finish();
        return;
    }
    // Each value in its place in a pixel's word, with bit 24 set where it is
    // not a byte. A row goes in two sweeps: the first writes every pixel
    // as its three values put together, which is its result where all
    // three are bytes (most pixels, as a rule), and notes the others with
    // their colours, all without a branch; the second balances those. No
    // pixel's result depends on another's, so the order is free.
    constexpr uint32_t kOutside = 0x01000000u;
    std::array<uint32_t, 256> blue{}, green{}, red{};
    for (int i = 0; i < 256; ++i) {
        const uint32_t v = static_cast<uint32_t>(table[i]) & 0xFF;
        const uint32_t outside = table[i] < 0 || table[i] > 255 ? kOutside : 0;
        blue[i] = v | outside;
        green[i] = v << 8 | outside;
        red[i] = v << 16 | outside;
    }
    struct Noted {
        int32_t x;
        uint32_t word;  // the pixel as it was
    };
    std::vector<Noted> noted(static_cast<size_t>(frame.Width()));
    RowPass(frame, counter, [&](Bgra* row, int width) {
        size_t count = 0;
        for (int x0 = 0; x0 < width; x0 += 16) {
            PrefetchAhead(row + x0);
            const int x1 = std::min(x0 + 16, width);
            for (int x = x0; x < x1; ++x) {
                const uint32_t word = Word(row[x]);
                const uint32_t looked = blue[word & 0xFF] | green[(word >> 8) & 0xFF] | red[(word >> 16) & 0xFF];
                SetWord(row[x], (word & 0xFF000000u) | (looked & 0x00FFFFFFu));
                noted[count] = {x, word};
                count += looked >> 24;
            }
        }
        for (size_t k = 0; k < count; ++k) {
            const uint32_t word = noted[k].word;
            const uint32_t balanced =
                Balanced<PlainAdd>(table[word & 0xFF], table[(word >> 8) & 0xFF], table[(word >> 16) & 0xFF]);
            SetWord(row[noted[k].x], (word & 0xFF000000u) | balanced);
        }
    });
    frame.Finish();
}

}  // namespace imaging
