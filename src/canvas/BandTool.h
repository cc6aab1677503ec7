#pragma once
#include "canvas/PaintingTool.h"

namespace canvas {

// A painting tool that shows its shape as a rubber band while the mouse
// drags (Draw Line, Draw Arrow, Draw Eclipse, Draw Rectangle): the band is
// drawn with the XOR pen, so drawing it again removes it; the release
// draws the shape at the pen size in the drawing colour.
class BandTool : public PaintingTool {
public:
    using PaintingTool::PaintingTool;
    void Press(int button, int shift, double x, double y) override;
    void Move(int button, int shift, double x, double y) override;
    void Release(int button, int shift, double x, double y) override;

protected:
    // The shape between two points in the page's current pen.
    virtual void drawShape(QPoint from, QPoint to) = 0;
    // Whether Ctrl keeps the shape horizontal or vertical.
    virtual bool lineMode() const { return false; }
    // Whether the shape between two points shows at all.
    virtual bool shows(QPoint, QPoint) const { return true; }

private:
    void toggleBand();

    bool stroking_ = false;
    QPoint press_;
    QPoint end_;
};

}  // namespace canvas
