#pragma once
#include "canvas/BandTool.h"

namespace canvas {

// Draw Eclipse: the ellipse inscribed in the box the drag spans; Shift makes it a circle. Nothing shows while the end point has the press point's x.
class EllipseTool : public BandTool {
public:
    explicit EllipseTool(CanvasToolEnvironment& env);

protected:
    void drawShape(QPoint from, QPoint to) override;
    bool shows(QPoint from, QPoint to) const override { return from.x() != to.x(); }
};

}  // namespace canvas
