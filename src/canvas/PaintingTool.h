#pragma once
#include "canvas/CanvasTool.h"

namespace canvas {

// The painting tools (Free Hand, Erase, Draw Line, Draw Arrow, Draw
// Eclipse, Draw Rectangle, Fill Color, codes 5..11) as the palette chooses
// them: the page keeps its drawing in pixels, takes the mouse, and shows
// the tool's pointer, bars and tip. What each does with the mouse belongs
// to the tool that derives from this one.
class PaintingTool : public CanvasTool {
public:
    PaintingTool(frmCanvas& page, int code) : CanvasTool(page), code_(code) {}

    void Choose() override;

    int Code() const { return code_; }

private:
    int code_;
};

}  // namespace canvas
