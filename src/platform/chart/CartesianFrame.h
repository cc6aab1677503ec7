#pragma once
#include "platform/chart/ValueTicks.h"

#include <QRectF>

namespace platform::chart {

// The data area of a 2D chart and how figures map into it: point i sits
// in the middle of its slot, a value at its height between the limits.
struct CartesianFrame {
    QRectF data;
    ValueTicks ticks;
    int points = 0;

    double Slot() const { return points > 0 ? data.width() / points : data.width(); }
    double X(double point) const { return data.left() + (point + 0.5) * Slot(); }
    double Y(double value) const { return data.bottom() - ticks.Fraction(value) * data.height(); }
    double BaseY() const { return Y(ticks.Base()); }
};

}  // namespace platform::chart
