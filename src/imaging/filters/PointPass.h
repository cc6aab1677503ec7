#pragma once
#include "imaging/filters/FilterFrame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace imaging::filters {

// One pass over every row of the picture, from the bottom: change(row,
// width) with the row's first pixel.
template <class Change>
void RowPass(FilterFrame& frame, ProgressCounter& counter, Change&& change) {
    const PixelView& view = frame.Target();
    frame.Rows(All(frame.Height()), counter, [&](int y) { change(view.Row(y), frame.Width()); });
}

// Asks for the memory some way past `p` ahead of its use. A loop that
// spends more than a few instructions on each pixel keeps too few reads in
// flight to hide the memory's delay by itself.
inline void PrefetchAhead(const Bgra* p) { __builtin_prefetch(p + 256); }

// Asks for the memory of `count` pixels from `p`, a cache line at a time.
inline void PrefetchSpan(const Bgra* p, int count) {
    for (int i = 0; i < count; i += 16) __builtin_prefetch(p + i);
}

// Every pixel of a row: change(pixel). The pixels go in runs of 16 (a
// cache line), the memory ahead asked for at each.
template <class Change>
void EachPixel(Bgra* row, int width, Change&& change) {
    for (int x0 = 0; x0 < width; x0 += 16) {
        PrefetchAhead(row + x0);
        const int x1 = std::min(x0 + 16, width);
        for (int x = x0; x < x1; ++x) change(row[x]);
    }
}

// One pass over every pixel of the picture, row by row: change(pixel).
template <class Change>
void PointPass(FilterFrame& frame, ProgressCounter& counter, Change&& change) {
    RowPass(frame, counter, [&](Bgra* row, int width) { EachPixel(row, width, change); });
}

// A pixel as one 32-bit word: blue in the low byte, the fourth byte in the
// high one. Whole-word arithmetic lets the compiler treat many pixels at
// once.
static_assert(std::endian::native == std::endian::little);
inline uint32_t Word(const Bgra& p) {
    uint32_t v;
    std::memcpy(&v, &p, 4);
    return v;
}
inline void SetWord(Bgra& p, uint32_t v) { std::memcpy(&p, &v, 4); }

// The sum of a pixel's three channels divided by 3 (truncated), without a
// division: exact for every sum up to 765.
inline uint32_t ThirdOfChannelSum(uint32_t word) {
    const uint32_t sum = (word & 0xFF) + ((word >> 8) & 0xFF) + ((word >> 16) & 0xFF);
    return (sum * 43691u) >> 17;
}
constexpr bool ThirdIsExact() {
    for (uint32_t sum = 0; sum <= 765; ++sum)
        if (((sum * 43691u) >> 17) != sum / 3) return false;
    return true;
}
static_assert(ThirdIsExact());

// A new value for every value of each channel, each already in its place
// in a pixel's word: a pixel's change is three look-ups put together and
// written as one word with the pixel's own fourth byte.
class PlacedTables {
public:
    PlacedTables(const std::array<uint8_t, 256>& blue, const std::array<uint8_t, 256>& green,
                 const std::array<uint8_t, 256>& red) {
        for (int i = 0; i < 256; ++i) {
            blue_[i] = blue[i];
            green_[i] = uint32_t{green[i]} << 8;
            red_[i] = uint32_t{red[i]} << 16;
        }
    }
    void Apply(Bgra& p) const {
        const uint32_t w = Word(p);
        SetWord(p, (w & 0xFF000000u) | blue_[w & 0xFF] | green_[(w >> 8) & 0xFF] | red_[(w >> 16) & 0xFF]);
    }

private:
    std::array<uint32_t, 256> blue_, green_, red_;
};

// A table of the channel value plus `increment`, clamped to a byte; the
// sum itself must fit 32 bits.
std::array<uint8_t, 256> ShiftTable(int32_t increment);

}  // namespace imaging::filters
