#include "canvas/FillColorTool.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/frmCanvas.h"
#include "platform/picture/PictureSurface.h"

namespace canvas {

FillColorTool::FillColorTool(frmCanvas& page) : PaintingTool(page, kToolFillColor) {}

void FillColorTool::Press(int, int, double x, double y) { page_.FillArea(x, y); }

}  // namespace canvas
