/*
 * Turns hue, saturation and lightness into bytes by placing the strongest and middle channels
 * according to the hue's sextant, then raising all three by one shared offset.
 */
#include "imaging/filters/Hsl.h"

#include "imaging/Rounding.h"

#include <algorithm>
#include <cmath>

namespace imaging::filters {

void HslToRgb(double hue, double saturation, double lightness, uint8_t& red, uint8_t& green, uint8_t& blue) {
    if (!std::isfinite(hue)) throw Overflow();  // no sextant for it
    // fmod keeps the sign, so -1 becomes 5; the outer fmod turns a sum of 6 back into 0.
    const double h = std::fmod(std::fmod(hue, 6.0) + 6.0, 6.0);
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double l = std::clamp(lightness, 0.0, 1.0);
    const double c = (1 - std::fabs(2 * l - 1)) * s;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    const double m = l - c / 2;
    double r = 0, g = 0, b = 0;
    // Hue 1, saturation 1 and lightness 0.5 give c = 1, x = 1, m = 0, hence 255, 255, 0.
    switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    auto toByte = [m](double v) { return RoundToByte(std::clamp((v + m) * 255.0, 0.0, 255.0)); };
    red = toByte(r);
    green = toByte(g);
    blue = toByte(b);
}

}  // namespace imaging::filters
