#include "canvas/PointerTool.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasLayout.h"
#include "canvas/CanvasMenus.h"
#include "canvas/frmCanvas.h"
#include "state/ProgramTexts.h"

namespace canvas {

using AreaSel::SelectionRect;

void PointerTool::Choose() {
    gCanvasMouseEnabled = true;
    page_.EnterPointerMode();
    page_.E_DTextControls(false);
    page_.lblTip->setText(state::GetTipText(QStringLiteral("14")));
    page_.selectionMade = false;
}

bool PointerTool::dragsBand() const { return gPointerMode && !page_.everyObjectPressed(); }

void PointerTool::Press(int, int, double x, double y) {
    if (!dragsBand()) return;
    SelectionRect.X1 = SelectionRect.X2 = RoundHalfEven(x);
    SelectionRect.Y1 = SelectionRect.Y2 = RoundHalfEven(y);
    AreaSel::DrawSelectionBand(page_);
}

void PointerTool::Move(int, int, double x, double y) {
    if (!dragsBand()) return;
    SelectionRect.X2 = RoundHalfEven(x);
    SelectionRect.Y2 = RoundHalfEven(y);
    // The page keeps no drawing now: refreshing wipes the previous band.
    page_.MainPic->Refresh();
    AreaSel::DrawSelectionBand(page_);
}

void PointerTool::Release(int, int, double, double) {
    if (!dragsBand()) return;
    if (SelectionRect.X2 == SelectionRect.X1 || SelectionRect.Y2 == SelectionRect.Y1) {
        page_.MainPic->Refresh();
        return;
    }
    for (const char* item :
         {"mnuEditCut", "mnuEditCopy", "popCut", "popCopy", "popFIH", "popFIV", "mnuEditFIH", "mnuEditFIV"})
        SetMenuItem(item, true);
    page_.selectionMade = true;
    // A new selection: the next Cut takes it, not the page of an earlier
    // whole-page Copy.
    copiedAll = false;
    gSelOriginX = SelectionRect.X1;
    gSelOriginY = SelectionRect.Y1;
    page_.MainPic->SetAutoRedraw(false);
    SetMenuItem("popExpImgAs", false);
    // The last band stays on the screen as the selection's outline.
}

void PointerTool::Escape() {
    page_.MainPic->Refresh();
    page_.picSel->hide();
    page_.MainPic->SetAutoRedraw(false);
    page_.MainPic->SetScaleMode(platform::vbTwips);
    page_.selectionMade = false;
    for (const char* item : {"mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuEditFIH", "mnuEditFIV", "popCut",
                             "popCopy", "popPaste", "popFIH", "popFIV"})
        SetMenuItem(item, false);
    SetMenuItem("popExpImgAs", true);
}

void PointerTool::Delete() {
    // Only what is selected goes: after Esc, or before any drag, the last
    // rectangle is no selection any more.
    if (!gSelectAll && !page_.selectionMade) return;
    platform::PictureBox& mainPic = *page_.MainPic;
    mainPic.SetAutoRedraw(true);
    if (!gSelectAll) {
        const AreaRect& r = SelectionRect;
        mainPic.PaintPicture(page_.picCut.Image(), r.X1, r.Y1, r.Width(), r.Height());
        page_.picSel->hide();
    } else {
        mainPic.PaintPicture(page_.picCut.Image(), 0, 0, mainPic.ScaleWidth(), mainPic.ScaleHeight());
        page_.ShpSelAll->hide();
    }
    mainPic.Refresh();
    mainPic.SetAutoRedraw(false);
    gSelectAll = false;
    page_.SetImageBuffer();
}

}  // namespace canvas
