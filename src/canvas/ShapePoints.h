#pragma once
#include <QPoint>
#include <optional>

namespace canvas {

// The end point of a painting tool's shape from its press point and the
// pointer (page pixels), every result rounded half to even. With Shift
// alone (shift 1) the end point moves onto the 45-degree diagonal through
// the press point at the smaller of the two distances; with Ctrl alone
// (shift 2) and lineMode on, onto the horizontal or vertical through the
// press point, whichever is nearer; otherwise it is the pointer.
QPoint ConstrainEndPoint(QPoint press, double x, double y, int shift, bool lineMode);

// The two head strokes of an arrow drawn from `from` to `to`: each ends 10
// pixels back from the tip at 45 degrees to either side of the line. None
// when a head point falls outside 16-bit coordinates; the tool then draws
// the shaft alone.
struct ArrowHead {
    QPoint p;
    QPoint q;
};
std::optional<ArrowHead> DrawArrow(QPoint from, QPoint to);

}  // namespace canvas
