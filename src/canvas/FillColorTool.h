#pragma once
#include "canvas/PaintingTool.h"

namespace canvas {

// Fill Color: a press paints the connected area of the colour under the
// pointer with the drawing colour (frmCanvas::FillArea).
class FillColorTool : public PaintingTool {
public:
    explicit FillColorTool(frmCanvas& page);
    void Press(int button, int shift, double x, double y) override;
};

}  // namespace canvas
