#pragma once
#include "canvas/CanvasTool.h"

#include <QPoint>
#include <cstdint>

namespace platform {
class PictureSurface;
}

namespace canvas {

// The drawing colour of the option pane; none chosen yet is black.
int32_t DrawingColour();

// The painting tools (Free Hand, Erase, Draw Line, Draw Arrow, Draw
// Eclipse, Draw Rectangle, Fill Color, codes 5..11) as the palette chooses
// them: the page keeps its drawing in pixels, takes the mouse, and shows
// the tool's pointer, bars and tip. What each does with the mouse belongs
// to the tool that derives from this one.
class PaintingTool : public CanvasTool {
public:
    PaintingTool(CanvasToolEnvironment& env, int code) : CanvasTool(env), code_(code) {}

    void Choose() override;

    int Code() const { return code_; }

protected:
    // The page's drawing surface, in pixels while a painting tool is chosen.
    platform::PictureSurface& surface() const;
    // A pointer position as a shape point: whole pixels, halves to even.
    static QPoint shapePoint(double x, double y);

private:
    int code_;
};

}  // namespace canvas
