#include "canvas/InsertImageTool.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMenus.h"
#include "canvas/ToolBars.h"
#include "canvas/frmCanvas.h"
#include "platform/picture/ControlGeometry.h"

namespace canvas {

using platform::ControlHeight;
using platform::ControlWidth;

void InsertImageTool::Choose() {
    gCanvasMouseEnabled = false;
    page_.E_DTextControls(false);
    page_.picImg->setCursor(Qt::SizeAllCursor);
    if (!page_.OpenInsertImage()) return;
    page_.ShowDoneBar();
    page_.doneImg = true;
    gPointerMode = false;
    platform::PictureBox& mainPic = *page_.MainPic;
    mainPic.setEnabled(true);
    mainPic.SetAutoRedraw(true);
    mainPic.SetScaleMode(platform::vbTwips);
    platform::MoveControl(*page_.picImg, 120, 120);
    platform::MoveControl(*page_.tempshp, 100, 100, ControlWidth(*page_.picImg) + 35,
                          ControlHeight(*page_.picImg) + 35);
    page_.tempshp->show();
    SetMenuItem("popExpImgAs", false);
    ApplyBarChanges(ToolBarChanges(kToolInsertImage));
    page_.selectionMade = false;
}

}  // namespace canvas
