/*
 * Checks and stores the values of the style classes. Each setter tests before it assigns and calls
 * Changed last, so a refused value throws with the old one kept and no change reported.
 */
#include "platform/chart/ChartStyle.h"

#include "platform/chart/ChartError.h"

#include <cmath>

namespace platform::chart {

namespace {

int CheckedInRange(int value, int low, int high) {
    if (value < low || value > high) ThrowInvalidValue();
    return value;
}

}  // namespace

void VtColor::Set(int red, int green, int blue) {
    // All three parts are checked before the colour is assigned, so one bad part, such as 256,
    // leaves the whole colour as it was.
    color_ = qRgb(CheckedInRange(red, 0, 255), CheckedInRange(green, 0, 255), CheckedInRange(blue, 0, 255));
    Changed();
}

void VtFont::SetName(const QString& name) {
    // Only the test trims; the name is stored with any spaces around it.
    if (name.trimmed().isEmpty()) ThrowInvalidValue();
    name_ = name;
    Changed();
}

// Tested as a double, before SetSize narrows it: 500.00001 is refused although it would round to
// 500 as a float.
bool VtFont::TakesSize(double points) { return std::isfinite(points) && points > 0.0 && points <= 500.0; }

bool VtFont::TakesStyle(int bits) { return bits >= 0 && bits <= 3; }

void VtFont::SetSize(double points) {
    if (!TakesSize(points)) ThrowInvalidValue();
    size_ = static_cast<float>(points);
    Changed();
}

void VtFont::SetStyle(int bits) {
    style_ = CheckedInRange(bits, 0, 3);
    Changed();
}

void ChartPen::SetStyle(int style) {
    style_ = CheckedInRange(style, kPenNone, kPenSolid);
    Changed();
}

void ChartBrush::SetStyle(int style) {
    style_ = CheckedInRange(style, kFillNone, kFillBrush);
    Changed();
}

void ChartFill::SetStyle(int style) {
    style_ = CheckedInRange(style, kFillNone, kFillBrush);
    Changed();
}

void ChartFrame::SetStyle(int style) {
    style_ = CheckedInRange(style, kFrameNone, kFrameThickOuter);
    Changed();
}

}  // namespace platform::chart
