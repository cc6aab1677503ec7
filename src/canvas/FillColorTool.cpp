/*
 * Passes the press point straight to the environment, whatever the button or shift state, and
 * keeps no state.
 */
#include "canvas/FillColorTool.h"

#include "canvas/CanvasGlobals.h"
#include "platform/picture/PictureSurface.h"

namespace canvas {

FillColorTool::FillColorTool(CanvasToolEnvironment& env) : PaintingTool(env, kToolFillColor) {}

void FillColorTool::Press(int, int, double x, double y) { env_.FillArea(x, y); }

}  // namespace canvas
