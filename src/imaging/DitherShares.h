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

// The Floyd-Steinberg shares of every error from -255 to 255 (e x k \ 16,
// truncated, for k = 7, 5, 1 and 3), and the clamp of every sum a share
// can make (-128 to 383): look-ups in place of a multiplication, a
// division and two comparisons a channel.
struct FloydSteinbergTables {
    FloydSteinbergTables() {
        for (int e = -255; e <= 255; ++e)
            for (int k = 0; k < 4; ++k) share[k][e + 255] = static_cast<int16_t>(e * kWeights[k] / 16);
        for (int v = -128; v < 384; ++v) clamp[v + 128] = ClampToByte(v);
    }
    static constexpr int kWeights[4] = {7, 5, 1, 3};
    int16_t share[4][511];
    uint8_t clamp[512];
};
inline const FloydSteinbergTables& Tables() {
    static const FloydSteinbergTables tables;
    return tables;
}

// The errors of one pixel as Floyd-Steinberg passes them on: 7/16 to the
// right, then in the next stored row (the row above on screen) 5/16
// straight on, 1/16 to the right, 3/16 to the left; each share truncated,
// each result clamped. Errors adding up to 3 or less stay.
class FloydSteinbergErrors {
public:
    FloydSteinbergErrors(int eb, int eg, int er)
        : eb_(eb + 255), eg_(eg + 255), er_(er + 255), passed_(std::abs(eb) + std::abs(eg) + std::abs(er) > 3) {}
    bool Passed() const { return passed_; }

    // The pixel to the right with its share.
    void ToRight(Bgra& p) const { Add(p, 0); }
    // The shares of the next stored row (nullptr: there is none) around x.
    void ToNextRow(Bgra* next, int x, int width) const {
        if (!next) return;
        Add(next[x], 1);
        if (x < width - 1) Add(next[x + 1], 2);
        if (x > 0) Add(next[x - 1], 3);
    }

private:
    void Add(Bgra& p, int k) const {
        const FloydSteinbergTables& t = Tables();
        p.b = t.clamp[p.b + t.share[k][eb_] + 128];
        p.g = t.clamp[p.g + t.share[k][eg_] + 128];
        p.r = t.clamp[p.r + t.share[k][er_] + 128];
    }
    int eb_, eg_, er_;
    bool passed_;
};

// Passes the errors of pixel x of a row on to its neighbours (`next` is
// the next stored row, nullptr for the last).
inline void SpreadFloydSteinberg(Bgra* row, Bgra* next, int x, int width, int eb, int eg, int er) {
    const FloydSteinbergErrors errors(eb, eg, er);
    if (!errors.Passed()) return;
    if (x < width - 1) errors.ToRight(row[x + 1]);
    errors.ToNextRow(next, x, width);
}

}  // namespace imaging::dither
