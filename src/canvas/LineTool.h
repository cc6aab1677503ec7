#pragma once
#include "canvas/BandTool.h"

namespace canvas {

// Draw Line: a straight line; Ctrl keeps it horizontal or vertical, Shift on a 45-degree diagonal.
class LineTool : public BandTool {
public:
    explicit LineTool(CanvasToolEnvironment& env);

protected:
    void drawShape(QPoint from, QPoint to) override;
    bool lineMode() const override { return true; }
};

}  // namespace canvas
