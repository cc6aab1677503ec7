#pragma once
#include <QColor>
#include <cstdint>

namespace platform {

// A colour as the program's windows store it: 0x00BBGGRR in a 32-bit
// integer (red in the low byte). The top byte is ignored.
using ColorValue = std::int32_t;

QColor ColorFromValue(ColorValue value);
ColorValue ValueFromColor(const QColor& color);

}  // namespace platform
