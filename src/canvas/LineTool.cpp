/*
 * Draws a single line between the two points as given, without testing Ctrl or Shift itself.
 */
#include "canvas/LineTool.h"

#include "canvas/CanvasGlobals.h"
#include "platform/picture/PictureSurface.h"

namespace canvas {

LineTool::LineTool(CanvasToolEnvironment& env) : BandTool(env, kToolDrawLine) {}

void LineTool::drawShape(QPoint from, QPoint to) { surface().Line(from.x(), from.y(), to.x(), to.y()); }

}  // namespace canvas
