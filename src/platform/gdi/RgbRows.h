#pragma once
#include <cstdint>

// Rows of pixels as the image files want them, from a row of pixels of
// four bytes (blue, green, red, a fourth byte). Whole vectors of pixels
// go at once where the processor can shuffle bytes (SSSE3).
namespace platform::gdi {

// `width` pixels into width x 3 bytes, red first (PNG, TIFF).
void PackRgbRow(const uint8_t* pixels, int width, uint8_t* out);
// `width` pixels into width x 3 bytes, blue first (BMP).
void PackBgrRow(const uint8_t* pixels, int width, uint8_t* out);
// `width` pixels with their alpha into width x 4 bytes: red, green, blue,
// alpha.
void PackRgbaRow(const uint8_t* pixels, int width, uint8_t* out);

}  // namespace platform::gdi
