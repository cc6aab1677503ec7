/*
 * Draws the arrow for BandTool, which repeats the call with the same points in XOR mode to erase a
 * band, so equal points must give equal strokes.
 */
#include "canvas/ArrowTool.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/ShapePoints.h"
#include "platform/picture/PictureSurface.h"

namespace canvas {

ArrowTool::ArrowTool(CanvasToolEnvironment& env) : BandTool(env, kToolDrawArrow) {}

void ArrowTool::drawShape(QPoint from, QPoint to) {
    platform::PictureSurface& page = surface();
    page.Line(from.x(), from.y(), to.x(), to.y());
    const auto head = DrawArrow(from, to);
    // With no head to draw, the shaft stands alone.
    if (!head) return;
    page.Line(to.x(), to.y(), head->p.x(), head->p.y());
    page.Line(to.x(), to.y(), head->q.x(), head->q.y());
}

}  // namespace canvas
