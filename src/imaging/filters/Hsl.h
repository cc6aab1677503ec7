#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

// Hue, saturation and lightness as the colour filters use them: hue in
// sextants from 0 up to 6 (0 red, 2 green, 4 blue; 0 for a grey),
// saturation and lightness from 0 to 1.
namespace imaging::filters {

struct Hsl {
    double h = 0;
    double s = 0;
    double l = 0;
};

// v / 255.0 for every channel value v.
inline constexpr std::array<double, 256> kChannelUnits = [] {
    std::array<double, 256> units{};
    for (int v = 0; v < 256; ++v) units[v] = v / 255.0;
    return units;
}();

// The HSL of a colour, from the channels as fractions of 255 in double
// precision. Which channel is the largest (red before green before blue
// when two are) is decided on the integers, which order the same way, and
// the two possible divisors of the saturation are chosen before the one
// division, so that a colour costs few branches.
inline Hsl RgbToHsl(int red, int green, int blue) {
    const int hiValue = std::max({red, green, blue});
    const int loValue = std::min({red, green, blue});
    const double hi = kChannelUnits[hiValue], lo = kChannelUnits[loValue];
    Hsl out;
    out.l = (hi + lo) / 2;
    if (hiValue == loValue) return out;
    const double d = hi - lo;
    const double saturationDivisor = out.l > 0.5 ? 2 - hi - lo : hi + lo;
    out.s = d / saturationDivisor;
    // The hue: the difference of the other two channels over d (within -1
    // to 1) plus the largest channel's sextant, 6 for red, less 6 when it
    // reaches 6 (the subtraction is exact there).
    int first = red, second = green, sextant = 4;
    if (hiValue == red) first = green, second = blue, sextant = 6;
    else if (hiValue == green) first = blue, second = red, sextant = 2;
    const double h = (kChannelUnits[first] - kChannelUnits[second]) / d + sextant;
    out.h = h >= 6 ? h - 6 : h;
    return out;
}

// The colour of the hue (taken modulo 6), saturation and lightness (each
// clamped to 0 to 1), every channel rounded to a byte.
void HslToRgb(double hue, double saturation, double lightness, uint8_t& red, uint8_t& green, uint8_t& blue);

}  // namespace imaging::filters
