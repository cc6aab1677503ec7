#include "canvas/CanvasGlobals.h"
#include "canvas/frmCanvas.h"
#include "platform/picture/PictureSurface.h"

#include <cmath>

namespace canvas {

void frmCanvas::FillArea(double x, double y) {
    bool number = false;
    const int32_t colour = gCurrentColor.toInt(&number);
    MainPic->Surface().FloodFill(std::nearbyint(x), std::nearbyint(y), number ? colour : 0);
}

}  // namespace canvas
