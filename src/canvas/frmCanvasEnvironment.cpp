#include "canvas/AreaSel.h"
#include "canvas/OptionPaneLink.h"
#include "canvas/PaintingTool.h"
#include "canvas/frmCanvas.h"

// The page as its tools' environment.
namespace canvas {

platform::PictureSurface& frmCanvas::Surface() { return MainPic->Surface(); }

void frmCanvas::DrawSelectionBand() { AreaSel::DrawSelectionBand(*this); }

void frmCanvas::CutSelection() { AreaSel::CutSelection(*this); }

int32_t frmCanvas::DrawingColour() const { return canvas::DrawingColour(); }

int frmCanvas::PenSize() const { return optionpane::PenSize(); }

}  // namespace canvas
