#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasLayout.h"
#include "canvas/CanvasMenus.h"
#include "canvas/SelectionMenus.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "state/Globals.h"
#include "state/StepHost.h"

#include <QCursor>
#include <QMenu>

// What floats over the page (the chart, an inserted image, a selection, a
// text): dragging it, and Done and Cancel, which paint it into the page or
// throw it away.
namespace canvas {

using state::MenuId;

using platform::ControlLeft;
using platform::ControlTop;

namespace {

void setPaletteEnabled(bool enabled) { platform::Load<frmToolbox>(false).setEnabled(enabled); }

void enableExportItems(bool withSelectAll) {
    SetMenuItem(MenuId::PopupExportImageAs, true);
    if (withSelectAll) SetMenuItem(MenuId::EditSelectAll, true);
}

}  // namespace

void frmCanvas::wireFloating(platform::PictureBox* object, Drag& drag, Floating kind) {
    // A click gives the object the keys: the arrow keys nudge it.
    object->setFocusPolicy(Qt::ClickFocus);
    object->KeyDown = [this, object](int key, int) { nudgeFloating(*object, key); };
    object->MouseDown = [this, &drag, kind](int button, int, double x, double y) {
        if (button == platform::vbRightButton && kind == Floating::Selection) {
            if (QMenu* popup = state::Host().Menu(MenuId::Popup))
                popup->popup(QCursor::pos());
            return;
        }
        if (button != platform::vbLeftButton) return;
        drag.active = true;
        (kind == Floating::Chart ? downHold : kind == Floating::Image ? downImg : downSel) = true;
        drag.grabX = kind == Floating::Chart ? RoundHalfEven(x) : x;
        drag.grabY = kind == Floating::Chart ? RoundHalfEven(y) : y;
    };
    object->MouseMove = [this, object, &drag](int buttons, int, double x, double y) {
        if (!(buttons & platform::vbLeftButton) || !drag.active) return;
        dragWithOutline(*object, drag, x, y);
    };
    object->MouseUp = [this, &drag, kind](int button, int, double, double) {
        if (button != platform::vbLeftButton) return;
        drag.active = false;
        switch (kind) {
        case Floating::Chart:
            picTools->hide();
            picOptions->show();
            ToolState().doneHold = true;
            if (ToolState().pointerMode) MainPic->SetAutoRedraw(false);
            break;
        case Floating::Image:
            Timer5.start();  // the Done frame blinks from now on
            ToolState().doneImg = true;
            if (ToolState().pointerMode) MainPic->SetAutoRedraw(false);
            break;
        case Floating::Selection:
            if (ToolState().pointerMode) MainPic->SetAutoRedraw(false);
            SetImageBuffer();
            break;
        }
    };
}

void frmCanvas::dragWithOutline(QWidget& object, const Drag& drag, double x, double y) {
    // The object reports the pointer in its own twips; it moves in the
    // page's unit of the moment.
    const double unit = MainPic->ScaleMode() == platform::vbPixels ? platform::units::kTwipsPerPixel : 1.0;
    const double dx = (x - drag.grabX) / unit;
    const double dy = (y - drag.grabY) / unit;
    platform::MoveControl(object, ControlLeft(object) + dx, ControlTop(object) + dy);
    platform::MoveControl(*tempshp, ControlLeft(*tempshp) + dx, ControlTop(*tempshp) + dy);
}

void frmCanvas::nudgeFloating(QWidget& object, int key) {
    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return;
    }
    // One pixel a press, in the page's unit of the moment; the outline
    // goes along as with a drag.
    const double pixel = MainPic->ScaleMode() == platform::vbPixels ? 1.0 : platform::units::kTwipsPerPixel;
    platform::MoveControl(object, ControlLeft(object) + dx * pixel, ControlTop(object) + dy * pixel);
    platform::MoveControl(*tempshp, ControlLeft(*tempshp) + dx * pixel, ControlTop(*tempshp) + dy * pixel);
}

void frmCanvas::showProjectButtons() {
    picOptions->hide();
    picTools->show();
    tempshp->hide();
    lblTip->clear();
}

void frmCanvas::disableSelectionItems() {
    SwitchSelectionItems(false);
    CheckClipBoard();
}

void frmCanvas::paintCutAwayBack() {
    MainPic->SetScaleMode(platform::vbTwips);
    MainPic->SetAutoRedraw(true);
    MainPic->PaintPicture(picBackUp.Image(), ToolState().cutOriginX, ToolState().cutOriginY);
    MainPic->SetAutoRedraw(false);
}

void frmCanvas::cmdConfirm_Click() {
    if (ToolState().doneImg) doneImage();
    if (ToolState().doneHold) doneChart();
    if (ToolState().donePaste) doneSelection();
    if (ToolState().flipFloating) doneFlippedSelection();
    if (ToolState().textPending) doneText();
}

void frmCanvas::doneImage() {
    downImg = false;
    MainPic->PaintPicture(picImg->Picture(), ControlLeft(*picImg), ControlTop(*picImg));
    picImg->hide();
    releaseInsertedImage();
    ToolState().doneImg = false;
    setPaletteEnabled(true);
    showProjectButtons();
    SetImageBuffer();
    SetDefaultCursor();
    enableExportItems(true);
}

void frmCanvas::doneChart() {
    downHold = false;
    picIniBuf.SetPixelSize(MainPic->size());
    MainPic->SetAutoRedraw(true);
    MainPic->PaintPicture(HoldGraph->Image(), ControlLeft(*HoldGraph), ControlTop(*HoldGraph));
    if (!state::gEditingFromCanvas) {
        // The first chart of the page, or the chart of an import started on
        // the canvas: the page becomes the restore image and the undo base,
        // and earlier history goes.
        picIniBuf.SetAutoRedraw(true);
        picIniBuf.PaintPicture(MainPic->Image(), 0, 0);
        switchMenus(ring_.Reset(PageNow()));
    } else {
        SetImageBuffer();
    }
    state::gEditingFromCanvas = false;
    state::gCanvasReentered = false;
    // The hand-off left the chart picture on the clipboard until now.
    platform::SystemClipboard().Clear();
    HoldGraph->hide();
    platform::Load<frmToolOptions>(false).setEnabled(true);
    setPaletteEnabled(true);
    MainPic->SetScaleMode(platform::vbPixels);
    ToolState().doneHold = false;
    showProjectButtons();
    SetDefaultCursor();
    enableExportItems(true);
}

void frmCanvas::paintSelectionIntoPage() {
    downSel = false;
    MainPic->SetAutoRedraw(true);
    MainPic->PaintPicture(picSel->Image(), ControlLeft(*picSel), ControlTop(*picSel));
    picSel->hide();
    MainPic->SetAutoRedraw(false);
}

void frmCanvas::endSelection() {
    setPaletteEnabled(true);
    showProjectButtons();
    disableSelectionItems();
    enableExportItems(true);
    SetDefaultCursor();
}

void frmCanvas::doneSelection() {
    paintSelectionIntoPage();
    // The drags' snapshots hold the page without the selection: this one
    // holds it placed, so Undo then Redo gives it back.
    SetImageBuffer();
    SetMenuItem(MenuId::Popup, false);
    ToolState().donePaste = false;
    endSelection();
}

void frmCanvas::doneFlippedSelection() {
    paintSelectionIntoPage();
    // The flip's cut left the page without the area: this snapshot holds
    // the mirrored picture in place, so Undo then Redo gives it back.
    SetImageBuffer();
    ToolState().flipFloating = false;
    ToolState().oClick = false;
    endSelection();
}

void frmCanvas::doneText() {
    MainPic->SetAutoRedraw(true);
    PrintText();
    picText->hide();
    MainPic->SetAutoRedraw(false);
    MainPic->SetScaleMode(platform::vbTwips);
    ToolState().textPending = false;
    MainPic->unsetCursor();
    showProjectButtons();
    SetDefaultCursor();
    enableExportItems(false);
    setPaletteEnabled(true);
    SetImageBuffer();
    HideHandles();
}

void frmCanvas::cmdUnDone_Click() {
    if (ToolState().doneImg) cancelImage();
    if (ToolState().donePaste) cancelSelection();
    if (ToolState().doneHold) {
        const bool firstChart = !state::gCanvasReentered;
        cancelChart();
        if (firstChart) return;  // the window is gone
    }
    if (ToolState().flipFloating) cancelFlippedSelection();
    if (ToolState().textPending) cancelText();
}

void frmCanvas::cancelImage() {
    picImg->Cls();
    picImg->hide();
    releaseInsertedImage();
    ToolState().doneImg = false;
    setPaletteEnabled(true);
    showProjectButtons();
    enableExportItems(true);
    SetDefaultCursor();
}

void frmCanvas::releaseInsertedImage() {
    // A photograph of millions of pixels is held twice (the picture and the
    // box's drawing): neither is kept once the image is placed or dropped.
    picImg->SetPicture(QImage());
    if (picImg->AutoSize()) picImg->resize(0, 0);
    picImg->Cls();
}

void frmCanvas::cancelSelection() {
    picSel->Cls();
    picSel->hide();
    ToolState().donePaste = false;
    paintCutAwayBack();
    endSelection();
}

void frmCanvas::cancelChart() {
    if (state::gCanvasReentered) {
        // A further chart for a page that exists: only the chart goes.
        HoldGraph->Cls();
        HoldGraph->hide();
        state::gCanvasReentered = false;
        state::gEditingFromCanvas = false;
        MainPic->SetAutoRedraw(false);
        MainPic->SetScaleMode(platform::vbTwips);
        setPaletteEnabled(true);
        ToolState().doneHold = false;
        showProjectButtons();
        enableExportItems(false);
        SetDefaultCursor();
        return;
    }
    // The first chart: the canvas goes and the designer comes back as the
    // user left it.
    DisableFileMenus();
    ToolState().doneHold = false;
    platform::FormRegistry::Instance().Unload(this);
    state::Host().ShowDesigner();
}

void frmCanvas::cancelFlippedSelection() {
    picSel->Cls();
    picSel->hide();
    paintCutAwayBack();
    ToolState().flipFloating = false;
    ToolState().oClick = false;
    endSelection();
}

void frmCanvas::cancelText() {
    picText->hide();
    MainPic->SetAutoRedraw(false);
    MainPic->SetScaleMode(platform::vbTwips);
    showProjectButtons();
    ToolState().textPending = false;
    showPointerCursor();
    enableExportItems(false);
    SetDefaultCursor();
    HideHandles();
    setPaletteEnabled(true);
}

}  // namespace canvas
