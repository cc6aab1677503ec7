#include "canvas/EraseTool.h"

#include "canvas/CanvasGlobals.h"
#include "platform/picture/PictureSurface.h"

namespace canvas {

EraseTool::EraseTool(frmCanvas& page) : PaintingTool(page, kToolErase) {}

void EraseTool::Press(int, int, double x, double y) { erase(x, y); }

void EraseTool::Move(int, int, double x, double y) {
    surface().SetAutoRedraw(true);
    surface().SetScaleMode(platform::vbPixels);
    erase(x, y);
}

void EraseTool::erase(double x, double y) {
    platform::PictureSurface& page = surface();
    page.FilledBox(x, y, x + gEraserSize - 1, y + gEraserSize - 1, page.BackColor());
}

}  // namespace canvas
