#include "canvas/MoveTool.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMenus.h"
#include "canvas/frmCanvas.h"
#include "platform/picture/ControlGeometry.h"

namespace canvas {

using platform::ControlHeight;
using platform::ControlWidth;

void MoveTool::Choose() {
    gCanvasMouseEnabled = false;
    page_.E_DTextControls(false);
    if (!page_.selectionMade) return;
    SetMenuItem("popExpImgAs", false);
    page_.MainPic->SetAutoRedraw(true);
    AreaSel::CutSelection(page_);
    const AreaRect& r = AreaSel::SelectionRect;
    platform::PictureBox& sel = *page_.picSel;
    platform::MoveControl(*page_.tempshp, r.X1 - 30, r.Y1 - 10);
    platform::MoveControl(sel, r.X1, r.Y1);
    sel.show();
    platform::MoveControl(*page_.tempshp, r.X1 - 30, r.Y1 - 10, ControlWidth(sel) + 50, ControlHeight(sel) + 30);
    page_.tempshp->show();
    page_.MainPic->SetAutoRedraw(false);
    page_.ShowDoneBar();
    page_.donePaste = true;
    page_.selectionMade = false;
}

}  // namespace canvas
