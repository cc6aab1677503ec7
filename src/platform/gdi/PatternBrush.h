#pragma once
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Rect.h"

#include <array>
#include <cstdint>

namespace platform::gdi {

// A brush of an 8 x 8 monochrome pattern: one byte a row, the leftmost
// pixel in the most significant bit. The pattern is laid from the device
// origin, so pixel (x, y) takes bit 7 - x mod 8 of row y mod 8. A 0 bit is
// drawn in the text colour, a 1 bit in the background colour.
struct PatternBrush {
    std::array<uint8_t, 8> rows{};

    bool Bit(int x, int y) const { return (rows[static_cast<size_t>(y & 7)] >> (7 - (x & 7))) & 1; }
};

// Outlines the rectangle one pixel wide with the brush, clipped to the
// selected 32-bit bitmap. Nothing for an empty rectangle; false when no
// 32-bit bitmap is selected.
bool FrameRect(DeviceContext* dc, const RECT& rect, const PatternBrush& brush, COLORREF textColour,
               COLORREF backColour);

}  // namespace platform::gdi
