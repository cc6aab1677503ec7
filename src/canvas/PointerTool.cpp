#include "canvas/PointerTool.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasLayout.h"
#include "canvas/CanvasMenus.h"
#include "state/ProgramTexts.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"
#include "platform/picture/Shape.h"

namespace canvas {

using state::MenuId;

using AreaSel::SelectionRect;

void PointerTool::Choose() {
    ToolState().mouseEnabled = true;
    env_.EnterPointerMode();
    env_.EnableTextControls(false);
    env_.SetTip(state::GetTipText(QStringLiteral("14")));
    ToolState().ForgetSelection();
}

bool PointerTool::dragsBand() const { return ToolState().pointerMode && !env_.EveryObjectPressed(); }

void PointerTool::Press(int, int, double x, double y) {
    if (!dragsBand()) return;
    SelectionRect.X1 = SelectionRect.X2 = RoundHalfEven(x);
    SelectionRect.Y1 = SelectionRect.Y2 = RoundHalfEven(y);
    env_.DrawSelectionBand();
}

void PointerTool::Move(int, int, double x, double y) {
    if (!dragsBand()) return;
    SelectionRect.X2 = RoundHalfEven(x);
    SelectionRect.Y2 = RoundHalfEven(y);
    // The page keeps no drawing now: refreshing wipes the previous band.
    env_.Page().Refresh();
    env_.DrawSelectionBand();
}

void PointerTool::Release(int, int, double, double) {
    if (!dragsBand()) return;
    if (SelectionRect.X2 == SelectionRect.X1 || SelectionRect.Y2 == SelectionRect.Y1) {
        env_.Page().Refresh();
        return;
    }
    // A new selection: its menu items on, and the next Cut takes it, not
    // the page of an earlier whole-page Copy.
    ToolState().SetSelectionMade(true);
    ToolState().selOriginX = SelectionRect.X1;
    ToolState().selOriginY = SelectionRect.Y1;
    env_.Page().SetAutoRedraw(false);
    SetMenuItem(MenuId::PopupExportImageAs, false);
    // The last band stays on the screen as the selection's outline.
}

void PointerTool::Escape() {
    env_.Page().Refresh();
    env_.FloatingSelection().hide();
    env_.Page().SetAutoRedraw(false);
    env_.Page().SetScaleMode(platform::vbTwips);
    ToolState().SetSelectionMade(false);
    SetMenuItem(MenuId::PopupExportImageAs, true);
}

void PointerTool::Delete() {
    // Only what is selected goes: after Esc, or before any drag, the last
    // rectangle is no selection any more.
    if (!ToolState().selectAll && !ToolState().SelectionMade()) return;
    platform::PictureBox& mainPic = env_.Page();
    mainPic.SetAutoRedraw(true);
    if (!ToolState().selectAll) {
        const AreaRect& r = SelectionRect;
        mainPic.PaintPicture(env_.CutBuffer().Image(), r.X1, r.Y1, r.Width(), r.Height());
        env_.FloatingSelection().hide();
    } else {
        mainPic.PaintPicture(env_.CutBuffer().Image(), 0, 0, mainPic.ScaleWidth(), mainPic.ScaleHeight());
        env_.SelectAllOutline().hide();
    }
    mainPic.Refresh();
    mainPic.SetAutoRedraw(false);
    ToolState().selectAll = false;
    env_.PushUndoSnapshot();
}

}  // namespace canvas
