#pragma once
#include "canvas/BandTool.h"

namespace canvas {

// Draw Arrow: a line with a two-stroke head at its end point; Ctrl and Shift as Draw Line.
class ArrowTool : public BandTool {
public:
    explicit ArrowTool(CanvasToolEnvironment& env);

protected:
    void drawShape(QPoint from, QPoint to) override;
    bool lineMode() const override { return true; }
};

}  // namespace canvas
