/*
 * Erases by painting over the page: Press and Move both end in erase, which reads the eraser size
 * and back colour anew each time, so a change applies from the next square.
 */
#include "canvas/EraseTool.h"

#include "canvas/CanvasGlobals.h"
#include "platform/picture/PictureSurface.h"

namespace canvas {

EraseTool::EraseTool(CanvasToolEnvironment& env) : PaintingTool(env, kToolErase) {}

void EraseTool::Press(int, int, double x, double y) { erase(x, y); }

void EraseTool::Move(int, int, double x, double y) {
    surface().SetAutoRedraw(true);
    surface().SetScaleMode(platform::vbPixels);
    erase(x, y);
}

void EraseTool::erase(double x, double y) {
    platform::PictureSurface& page = surface();
    // The far corner is size - 1 away: size 8 at x = 10 gives 10 to 17.
    page.FilledBox(x, y, x + ToolState().eraserSize - 1, y + ToolState().eraserSize - 1, page.BackColor());
}

}  // namespace canvas
