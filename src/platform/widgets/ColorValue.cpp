/*
 * Converts between packed colour integers and QColor; alpha is not carried over.
 */
#include "platform/widgets/ColorValue.h"

namespace platform {

QColor ColorFromValue(ColorValue value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // 0x000080FF gives red 255, green 128 and blue 0.
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

ColorValue ValueFromColor(const QColor& color) {
    // Colours held in another model, such as HSV, are brought to RGB first.
    const QColor rgb = color.toRgb();
    return static_cast<ColorValue>(std::uint32_t(rgb.red()) | (std::uint32_t(rgb.green()) << 8) |
                                   (std::uint32_t(rgb.blue()) << 16));
}

}  // namespace platform
