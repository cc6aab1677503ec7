#include "canvas/EllipseTool.h"

#include "canvas/CanvasGlobals.h"
#include "platform/picture/PictureSurface.h"

#include <cmath>
#include <cstdlib>

namespace canvas {

EllipseTool::EllipseTool(CanvasToolEnvironment& env) : BandTool(env, kToolDrawEllipse) {}

void EllipseTool::drawShape(QPoint from, QPoint to) {
    const double width = std::abs(to.x() - from.x());
    const double height = std::abs(to.y() - from.y());
    // The circle drawing takes the larger semi-axis and the height/width ratio.
    const double radius = (width > height ? width : height) / 2.0;
    surface().Circle((from.x() + to.x()) / 2.0, (from.y() + to.y()) / 2.0, radius, height / width);
}

}  // namespace canvas
