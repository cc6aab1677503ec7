#pragma once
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

Hsl RgbToHsl(int red, int green, int blue);

// The colour of the hue (taken modulo 6), saturation and lightness (each
// clamped to 0 to 1), every channel rounded to a byte.
void HslToRgb(double hue, double saturation, double lightness, uint8_t& red, uint8_t& green, uint8_t& blue);

}  // namespace imaging::filters
