#pragma once
#include "imaging/ImagingErrors.h"
#include "imaging/PixelView.h"

#include <algorithm>
#include <cstdlib>

// What the palette dithers share.
namespace imaging::dither {

// Bits a pixel for a palette of that many entries: 256 gives 8, 16 gives
// 4, 2 gives 1; any other size has no depth (InvalidUseOfNull).
inline int DepthForPaletteSize(int32_t count) {
    switch (count) {
    case 256: return 8;
    case 16: return 4;
    case 2: return 1;
    default: throw InvalidUseOfNull();
    }
}

inline uint8_t ClampToByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Passes the errors of pixel x of a row on to its neighbours,
// Floyd-Steinberg style: 7/16 to the right, then in the next stored row
// (the row above on screen; nullptr for the last row) 5/16 straight on,
// 1/16 to the right, 3/16 to the left; each share truncated, each result
// clamped. Errors adding up to 3 or less stay.
inline void SpreadFloydSteinberg(Bgra* row, Bgra* next, int x, int width, int eb, int eg, int er) {
    if (std::abs(eb) + std::abs(eg) + std::abs(er) <= 3) return;
    auto share = [&](Bgra& p, int k) {
        p.b = ClampToByte(p.b + eb * k / 16);
        p.g = ClampToByte(p.g + eg * k / 16);
        p.r = ClampToByte(p.r + er * k / 16);
    };
    const bool right = x < width - 1;
    if (right) share(row[x + 1], 7);
    if (next) {
        share(next[x], 5);
        if (right) share(next[x + 1], 1);
        if (x > 0) share(next[x - 1], 3);
    }
}

}  // namespace imaging::dither
