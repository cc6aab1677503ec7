/*
 * Inverts the web-safe palette into lowest-index maps for its three families, then derives from
 * them the tables that a lookup reads. The maps come first because the later loops search them
 * instead of the palette. A palette that breaks the assumed structure ends construction with
 * std::logic_error.
 */
#include "platform/gdi/WebSafeNearest.h"

#include "platform/gdi/StandardColours.h"

#include <limits>
#include <stdexcept>

namespace platform::gdi {

namespace {

// Above every palette index, so it loses each lowest-index comparison; cast to a byte it would
// become 0, a real entry.
constexpr int kNone = 256;

}  // namespace

WebSafeNearest::WebSafeNearest() {
    const auto& palette = WebSafeColours();
    // The lowest index of every cube point, grey and 0/128 colour.
    std::array<int, 216> cube;
    cube.fill(kNone);
    std::array<int, 256> greyAt;
    greyAt.fill(kNone);
    std::array<int, 8> halfAt;
    halfAt.fill(kNone);
    // Downwards, so that the lowest index is written last and stays: black is in entries 216 and
    // 0, and 0 remains.
    for (int i = 255; i >= 0; --i) {
        const int r = palette[i].rgbRed, g = palette[i].rgbGreen, b = palette[i].rgbBlue;
        bool member = false;
        if (r % 51 == 0 && g % 51 == 0 && b % 51 == 0) cube[r / 51 + g / 51 * 6 + b / 51 * 36] = i, member = true;
        if (r == g && g == b) greyAt[r] = i, member = true;
        if ((r == 0 || r == 128) && (g == 0 || g == 128) && (b == 0 || b == 128))
            halfAt[(r >> 7) | ((g >> 7) << 1) | ((b >> 7) << 2)] = i, member = true;
        if (!member) throw std::logic_error("a web-safe colour outside the three families");
    }
    for (int colour = 0; colour < 8; ++colour)
        if (halfAt[colour] == kNone) throw std::logic_error("a 0/128 colour missing from the web-safe palette");
    for (int p = 0; p < 216; ++p) {
        if (cube[p] == kNone) throw std::logic_error("a cube point missing from the web-safe palette");
        cubeIndex_[p] = static_cast<uint8_t>(cube[p]);
    }
    for (int c = 0; c < 256; ++c) {
        // Rounds to the nearest level: 25 gives 0, 26 gives 1. No channel lies midway, as 51 is
        // odd.
        const int step = (c + 25) / 51;
        cubeStep_[c] = static_cast<uint8_t>(step);
        cubeError_[c] = (c - 51 * step) * (c - 51 * step);
        square_[c] = c * c;
        const int low = c * c, high = (c - 128) * (c - 128);
        halfError_[c] = low < high ? low : high;
        // Only 64 ties, at 64 from both levels.
        halfCode_[c] = static_cast<uint8_t>(low == high ? 8 : (high < low ? 1 : 0));
    }
    for (int sum = 0; sum <= 765; ++sum) {
        int best = std::numeric_limits<int>::max(), index = kNone;
        for (int level = 0; level < 256; ++level) {
            if (greyAt[level] == kNone) continue;
            // The squared distance less the channels' own squares, which are the same for every
            // grey, so it may be negative. For sum 12, levels 0 and 8 both give 0, and black's
            // lower index wins.
            const int offset = 3 * level * level - 2 * level * sum;
            if (offset < best || (offset == best && greyAt[level] < index)) best = offset, index = greyAt[level];
        }
        greyIndex_[sum] = static_cast<uint8_t>(index);
        greyOffset_[sum] = best;
    }
    for (int code = 0; code < 64; ++code) {
        int index = kNone;
        for (int colour = 0; colour < 8; ++colour) {
            bool allowed = true;
            for (int channel = 0; channel < 3; ++channel) {
                // A tied channel admits both levels: code 8 allows colours 0 and 1, and the lower
                // index is kept.
                const bool tied = (code >> (3 + channel)) & 1;
                allowed = allowed && (tied || ((colour >> channel) & 1) == ((code >> channel) & 1));
            }
            if (allowed && halfAt[colour] < index) index = halfAt[colour];
        }
        halfIndex_[code] = static_cast<uint8_t>(index);
    }
}

}  // namespace platform::gdi
