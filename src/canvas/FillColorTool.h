#pragma once
#include "canvas/PaintingTool.h"

namespace canvas {

// Fill Color: a press paints the connected area of the colour under the
// pointer with the drawing colour (the environment's FillArea).
class FillColorTool : public PaintingTool {
public:
    explicit FillColorTool(CanvasToolEnvironment& env);
    void Press(int button, int shift, double x, double y) override;
};

}  // namespace canvas
