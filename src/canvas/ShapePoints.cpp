/*
 * Works out the end point of a dragged shape and the head of an arrow, without drawing either.
 * Both are computed in double and rounded to whole pixels at the end.
 */
#include "canvas/ShapePoints.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace canvas {

namespace {

// The angles come out in degrees with this value of pi, so that the heads
// land on the same pixels as the arrows users already drew.
constexpr double kPi = 3.14159265358979;

int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

std::optional<int> toShort(double value) {
    const double rounded = std::nearbyint(value);
    // The range is tested after rounding, so 32767.4 still passes as 32767; the negated test also
    // turns NaN away.
    if (!(rounded >= std::numeric_limits<int16_t>::min() && rounded <= std::numeric_limits<int16_t>::max())) return {};
    return static_cast<int>(rounded);
}

}  // namespace

QPoint ConstrainEndPoint(QPoint press, double x, double y, int shift, bool lineMode) {
    const double dx = std::abs(x - press.x());
    const double dy = std::abs(y - press.y());
    if (shift == 1) {
        // The larger distance is cut to the smaller and keeps its direction: press (10, 10) with
        // pointer (40, 20) gives (20, 20).
        if (dy >= dx) return QPoint(roundEven(x), roundEven(y > press.y() ? press.y() + dx : press.y() - dx));
        return QPoint(roundEven(x > press.x() ? press.x() + dy : press.x() - dy), roundEven(y));
    }
    if (shift == 2 && lineMode) {
        if (dy >= dx) return QPoint(press.x(), roundEven(y));
        return QPoint(roundEven(x), press.y());
    }
    return QPoint(roundEven(x), roundEven(y));
}

std::optional<ArrowHead> DrawArrow(QPoint from, QPoint to) {
    const double degree = kPi / 180.0;
    // A vertical line would divide by zero, so its angle is set to 90. atan gives one angle for
    // both directions of a line, and f tells them apart; when the two points are equal f stays 0
    // and the head falls on the tip.
    const double c = to.x() == from.x() ? 90.0
                                        : std::atan(static_cast<double>(to.y() - from.y()) / (to.x() - from.x())) / degree;
    int f = 0;
    if (from.x() != to.x()) f = from.x() < to.x() ? 1 : -1;
    else if (from.y() != to.y()) f = from.y() < to.y() ? 1 : -1;
    // From (0, 0) to (100, 0), c is 0 and f is 1, which gives (93, -7) and (93, 7).
    const auto px = toShort(to.x() - 10.0 * f * std::cos((c + 45.0) * degree));
    const auto py = toShort(to.y() - 10.0 * f * std::sin((c + 45.0) * degree));
    const auto qx = toShort(to.x() - 10.0 * f * std::cos((45.0 - c) * degree));
    const auto qy = toShort(to.y() + 10.0 * f * std::sin((45.0 - c) * degree));
    if (!px || !py || !qx || !qy) return {};
    return ArrowHead{QPoint(*px, *py), QPoint(*qx, *qy)};
}

}  // namespace canvas
