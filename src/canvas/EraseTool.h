#pragma once
#include "canvas/PaintingTool.h"

namespace canvas {

// Erase: a square of the eraser size in the page's back colour, the
// pointer at its top left corner, at the press and at every move.
class EraseTool : public PaintingTool {
public:
    explicit EraseTool(CanvasToolEnvironment& env);
    void Press(int button, int shift, double x, double y) override;
    void Move(int button, int shift, double x, double y) override;

private:
    void erase(double x, double y);
};

}  // namespace canvas
