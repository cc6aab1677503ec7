#include "canvas/SelectionFlip.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMenus.h"
#include "canvas/frmCanvas.h"
#include "platform/picture/ControlGeometry.h"

namespace canvas {

namespace {

void mirror(frmCanvas& canvas, MirrorAxis axis) {
    if (axis == MirrorAxis::LeftRight)
        canvas.fPicH();
    else
        canvas.fPicV();
}

// The cut area's picture floating over the white area, its outline 10 twips
// out at the top left and 40 twips larger.
void floatCutArea(frmCanvas& canvas) {
    platform::PictureBox& page = *canvas.MainPic;
    page.Refresh();  // the rubber band goes
    page.SetScaleMode(platform::vbTwips);
    page.SetAutoRedraw(true);
    AreaSel::CutSelection(canvas);
    // The cut normalised the rectangle: its corner is the white area's, also
    // for a selection dragged up or to the left.
    const AreaRect& r = AreaSel::SelectionRect;
    platform::PictureBox& sel = *canvas.picSel;
    platform::MoveControl(sel, r.X1, r.Y1);
    page.SetAutoRedraw(false);
    sel.show();
    platform::MoveControl(*canvas.tempshp, r.X1 - 10, r.Y1 - 10, platform::ControlWidth(sel) + 40,
                          platform::ControlHeight(sel) + 40);
    canvas.tempshp->show();
}

}  // namespace

void FlipSelection(frmCanvas& canvas, MirrorAxis axis) {
    // Only a Pointer selection, or the picture a flip floats, can turn: with
    // a painting tool chosen the flip leaves the page and its menus alone.
    if (!oClick && !gPointerMode) return;
    for (const char* name : {"mnuEditCut", "mnuEditPaste", "mnuEditCopy", "popCut", "popCopy", "popPaste",
                             "mnuEditSelAll"})
        SetMenuItem(name, false);
    if (oClick) {
        mirror(canvas, axis);
    } else {
        gFlipFloating = true;
        floatCutArea(canvas);
        mirror(canvas, axis);
        oClick = true;
        canvas.ShowDoneBar();
    }
    gCanvasMouseEnabled = false;
}

}  // namespace canvas
