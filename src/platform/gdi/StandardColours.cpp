/*
 * Builds two constant palettes, each on its first request, and hands out references to them; the
 * larger takes both its ends from the smaller, so asking for the 256 colours also builds the
 * sixteen.
 */
#include "platform/gdi/StandardColours.h"

namespace platform::gdi {

namespace {

// Takes red first but fills the fields blue first.
constexpr RGBQUAD Rgb(uint8_t r, uint8_t g, uint8_t b) { return RGBQUAD{b, g, r, 0}; }

std::array<RGBQUAD, 256> BuildWebSafe() {
    std::array<RGBQUAD, 256> table{};
    const auto& standard = StandardColours();
    for (int i = 0; i < 8; ++i) {
        table[i] = standard[i];
        table[248 + i] = standard[8 + i];
    }
    int next = 8;
    for (int b = 0; b < 6; ++b) {
        for (int g = 0; g < 6; ++g) {
            for (int r = 0; r < 6; ++r) {
                // The corners, with levels of 0 and 255 alone, are already among the standard
                // colours; the other 216 - 8 = 208 points fill entries 8 to 215.
                const bool corner = (r == 0 || r == 5) && (g == 0 || g == 5) && (b == 0 || b == 5);
                if (!corner) table[next++] = Rgb(static_cast<uint8_t>(51 * r), static_cast<uint8_t>(51 * g),
                                                 static_cast<uint8_t>(51 * b));
            }
        }
    }
    // Entry 216 is passed over and keeps the zeros the table started with: black.
    for (int i = 217; i <= 247; ++i) {
        const auto level = static_cast<uint8_t>(8 * (i - 216));
        table[i] = Rgb(level, level, level);
    }
    return table;
}

}  // namespace

const std::array<RGBQUAD, 16>& StandardColours() {
    static const std::array<RGBQUAD, 16> table = {
        Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
        Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(192, 192, 192),
        Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
        Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255),
    };
    return table;
}

const std::array<RGBQUAD, 256>& WebSafeColours() {
    static const std::array<RGBQUAD, 256> table = BuildWebSafe();
    return table;
}

}  // namespace platform::gdi
