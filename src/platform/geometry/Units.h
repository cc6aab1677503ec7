#pragma once
#include <cmath>

// The one place where the program's units meet: twips lay out windows,
// inches measure pages, pixels draw, points feed the PDF writer.
namespace platform::units {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPixel = 15;  // 96 dots per inch
inline constexpr int kPixelsPerInch = kTwipsPerInch / kTwipsPerPixel;
inline constexpr double kPointsPerInch = 72.0;
// The same 96 dots per inch in the unit image files of the metric kind
// give (PNG, BMP): 3779.5 rounded, as every program writes it.
inline constexpr int kPixelsPerMetre = static_cast<int>(kPixelsPerInch / 0.0254 + 0.5);

inline constexpr int TwipsToPixels(double twips) { return static_cast<int>(twips / kTwipsPerPixel); }
inline constexpr int PixelsToTwips(double pixels) { return static_cast<int>(pixels * kTwipsPerPixel); }
// Without cutting the fraction: a point between two pixels (a mouse position).
inline constexpr double PixelsToTwipsExact(double pixels) { return pixels * kTwipsPerPixel; }
inline constexpr double InchesToTwips(double inches) { return inches * kTwipsPerInch; }
inline constexpr double TwipsToInches(double twips) { return twips / kTwipsPerInch; }
inline constexpr double InchesToPixels(double inches) { return inches * kPixelsPerInch; }

}  // namespace platform::units
