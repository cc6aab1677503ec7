/*
 * Lifts the selection off the page and shows it as a floating picture, then marks a paste as
 * pending through donePaste. The mouse flag and text controls are switched off even when there is
 * no selection to move.
 */
#include "canvas/MoveTool.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMenus.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"
#include "platform/picture/Shape.h"

namespace canvas {

using platform::ControlHeight;
using platform::ControlWidth;

void MoveTool::Choose() {
    ToolState().mouseEnabled = false;
    env_.EnableTextControls(false);
    if (!ToolState().SelectionMade()) return;
    SetMenuItem(state::MenuId::PopupExportImageAs, false);
    env_.Page().SetAutoRedraw(true);
    env_.CutSelection();
    // A reference to the shared rectangle, not a copy, so its reads come before ForgetSelection.
    const AreaRect& r = AreaSel::SelectionRect;
    platform::PictureBox& sel = env_.FloatingSelection();
    platform::MoveControl(env_.SelectionOutline(), r.X1 - 30, r.Y1 - 10);
    platform::MoveControl(sel, r.X1, r.Y1);
    sel.show();
    // Sized to the floating picture: starting 30 left and 10 above, the added 50 and 30 put the
    // outline 20 past the right and bottom edges.
    platform::MoveControl(env_.SelectionOutline(), r.X1 - 30, r.Y1 - 10, ControlWidth(sel) + 50,
                          ControlHeight(sel) + 30);
    env_.SelectionOutline().show();
    env_.Page().SetAutoRedraw(false);
    env_.ShowDoneBar();
    ToolState().donePaste = true;
    ToolState().ForgetSelection();
}

}  // namespace canvas
