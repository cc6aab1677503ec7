#pragma once
#include "canvas/PaintingTool.h"

namespace canvas {

// Free Hand: each move draws a segment from the last point at the pen size
// in the drawing colour, then puts the pen width back to 1.
class FreeHandTool : public PaintingTool {
public:
    explicit FreeHandTool(CanvasToolEnvironment& env);
    void Press(int button, int shift, double x, double y) override;
    void Move(int button, int shift, double x, double y) override;

private:
    double lastX_ = 0;
    double lastY_ = 0;
};

}  // namespace canvas
