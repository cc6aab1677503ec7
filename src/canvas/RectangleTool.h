#pragma once
#include "canvas/BandTool.h"

namespace canvas {

// Draw Rectangle: the outline of the box the drag spans; Shift makes it a square. A release on the press point draws nothing.
class RectangleTool : public BandTool {
public:
    explicit RectangleTool(CanvasToolEnvironment& env);

protected:
    void drawShape(QPoint from, QPoint to) override;
    bool shows(QPoint from, QPoint to) const override { return from != to; }
};

}  // namespace canvas
