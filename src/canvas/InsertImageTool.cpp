/*
 * Opens a picture and sets up the floating state around it: the Done bar, the outline, the menu
 * and the tool bars. The mouse flag and the text controls are switched off before the dialog, so
 * they stay off when no picture comes back.
 */
#include "canvas/InsertImageTool.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMenus.h"
#include "canvas/ToolBars.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"
#include "platform/picture/Shape.h"

namespace canvas {

using platform::ControlHeight;
using platform::ControlWidth;

void InsertImageTool::Choose() {
    ToolState().mouseEnabled = false;
    env_.EnableTextControls(false);
    env_.FloatingImage().setCursor(Qt::SizeAllCursor);
    // Leaves before the selection is forgotten and before doneImg is set.
    if (!env_.OpenInsertImage()) return;
    env_.ShowDoneBar();
    ToolState().doneImg = true;
    ToolState().pointerMode = false;
    platform::PictureBox& mainPic = env_.Page();
    mainPic.setEnabled(true);
    mainPic.SetAutoRedraw(true);
    mainPic.SetScaleMode(platform::vbTwips);
    platform::MoveControl(env_.FloatingImage(), 120, 120);
    // The outline starts 20 twips above and left of the picture; the added 35 carries it 15 past
    // the right and bottom edges.
    platform::MoveControl(env_.SelectionOutline(), 100, 100, ControlWidth(env_.FloatingImage()) + 35,
                          ControlHeight(env_.FloatingImage()) + 35);
    env_.SelectionOutline().show();
    SetMenuItem(state::MenuId::PopupExportImageAs, false);
    ApplyBarChanges(ToolBarChanges(kToolInsertImage));
    ToolState().ForgetSelection();
}

}  // namespace canvas
