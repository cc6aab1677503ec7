/*
 * Gives BandTool its rectangle: a box with the two given points as opposite corners.
 */
#include "canvas/RectangleTool.h"

#include "canvas/CanvasGlobals.h"
#include "platform/picture/PictureSurface.h"

namespace canvas {

RectangleTool::RectangleTool(CanvasToolEnvironment& env) : BandTool(env, kToolDrawRectangle) {}

void RectangleTool::drawShape(QPoint from, QPoint to) { surface().Box(from.x(), from.y(), to.x(), to.y()); }

}  // namespace canvas
