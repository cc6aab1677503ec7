/*
 * Turns a drag into a chain of joined segments. Press only stores the starting point, so a press
 * without a move draws nothing; each Move draws from the stored point and then stores its own.
 */
#include "canvas/FreeHandTool.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/OptionPaneLink.h"
#include "platform/picture/PictureSurface.h"

namespace canvas {

FreeHandTool::FreeHandTool(CanvasToolEnvironment& env) : PaintingTool(env, kToolFreeHand) {}

void FreeHandTool::Press(int, int, double x, double y) {
    lastX_ = x;
    lastY_ = y;
}

void FreeHandTool::Move(int, int, double x, double y) {
    platform::PictureSurface& page = surface();
    page.SetAutoRedraw(true);
    page.SetScaleMode(platform::vbPixels);
    page.DrawWidth = env_.PenSize();
    page.Line(lastX_, lastY_, x, y, env_.DrawingColour());
    lastX_ = x;
    lastY_ = y;
    page.DrawWidth = 1;
}

}  // namespace canvas
