#pragma once
#include "platform/widgets/ColorValue.h"

#include <QColor>
#include <cstdint>

class QWidget;

// Colour values as the program stores them: a 32-bit integer laid out as
// 0x00BBGGRR (red in the low byte).
namespace platform {

inline int RedOf(int32_t colour) { return static_cast<uint32_t>(colour) & 0xFF; }
inline int GreenOf(int32_t colour) { return (static_cast<uint32_t>(colour) >> 8) & 0xFF; }
inline int BlueOf(int32_t colour) { return (static_cast<uint32_t>(colour) >> 16) & 0xFF; }

inline QColor ToQColor(int32_t colour) { return ColorFromValue(colour); }
inline int32_t FromQColor(const QColor& c) { return ValueFromColor(c); }
inline int32_t RGB(int r, int g, int b) { return static_cast<int32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }

// The background (back colour) and text (fore colour) of a control.
void SetBackColor(QWidget* widget, int32_t colour);
void SetForeColor(QWidget* widget, int32_t colour);
int32_t BackColorOf(const QWidget* widget);
int32_t ForeColorOf(const QWidget* widget);

}  // namespace platform
