/*
 * Flood-fills the page picture from a point rounded to whole coordinates, in the drawing colour.
 */
#include "canvas/PaintingTool.h"
#include "canvas/frmCanvas.h"
#include "platform/picture/PictureSurface.h"

#include <cmath>

namespace canvas {

void frmCanvas::FillArea(double x, double y) {
    MainPic->Surface().FloodFill(std::nearbyint(x), std::nearbyint(y), DrawingColour());
}

}  // namespace canvas
