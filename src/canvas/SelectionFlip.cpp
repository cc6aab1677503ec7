#include "canvas/SelectionFlip.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMenus.h"
#include "canvas/CanvasPage.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/Shape.h"

namespace canvas {

using state::MenuId;

namespace {

void mirror(CanvasPage& canvas, MirrorAxis axis) {
    if (axis == MirrorAxis::LeftRight)
        canvas.fPicH();
    else
        canvas.fPicV();
}

// The cut area's picture floating over the white area, its outline 10 twips
// out at the top left and 40 twips larger.
void floatCutArea(CanvasPage& canvas) {
    platform::PictureBox& page = canvas.Page();
    page.Refresh();  // the rubber band goes
    page.SetScaleMode(platform::vbTwips);
    page.SetAutoRedraw(true);
    AreaSel::CutSelection(canvas);
    // The cut normalised the rectangle: its corner is the white area's, also
    // for a selection dragged up or to the left.
    const AreaRect& r = AreaSel::SelectionRect;
    platform::PictureBox& sel = canvas.FloatingSelection();
    platform::MoveControl(sel, r.X1, r.Y1);
    page.SetAutoRedraw(false);
    sel.show();
    platform::MoveControl(canvas.SelectionOutline(), r.X1 - 10, r.Y1 - 10, platform::ControlWidth(sel) + 40,
                          platform::ControlHeight(sel) + 40);
    canvas.SelectionOutline().show();
}

}  // namespace

void FlipSelection(CanvasPage& canvas, MirrorAxis axis) {
    // Only a Pointer selection, or the picture a flip floats, can turn: with
    // a painting tool chosen the flip leaves the page and its menus alone.
    if (!ToolState().oClick && !ToolState().pointerMode) return;
    for (MenuId name : {MenuId::EditCut, MenuId::EditPaste, MenuId::EditCopy, MenuId::PopupCut,
                               MenuId::PopupCopy, MenuId::PopupPaste, MenuId::EditSelectAll})
        SetMenuItem(name, false);
    if (ToolState().oClick) {
        mirror(canvas, axis);
    } else {
        ToolState().flipFloating = true;
        floatCutArea(canvas);
        mirror(canvas, axis);
        ToolState().oClick = true;
        canvas.ShowDoneBar();
    }
    ToolState().mouseEnabled = false;
}

}  // namespace canvas
