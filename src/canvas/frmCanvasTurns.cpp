/*
 * Flips and turns the floating selection picSel, keeping StorePic as a second copy of its picture.
 * The angle travels in ToolState().rotateDegrees: rtDeg reads it, and both a flip and a turn
 * rewrite it for the next turn. A turn that IsQuarterTurn accepts is painted onto the page and the
 * selection hidden; any other turn stays floating.
 */
#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/PictureTurns.h"
#include "canvas/frmCanvas.h"
#include "platform/picture/ControlGeometry.h"

#include <numbers>

namespace canvas {

namespace {

void mirrorSelection(CanvasControls& canvas, MirrorAxis axis) {
    ToolState().rotateDegrees = 90;
    platform::PictureBox& sel = *canvas.picSel;
    const QImage mirrored = MirrorPicture(sel.Image(), axis);
    sel.PaintPicture(mirrored, 0, 0);
    sel.SetPicture(sel.Image());
    canvas.StorePic.SetPixelSize(mirrored.size());
    canvas.StorePic.SetPicture(mirrored);
}

// picSel sized to `pixels`, whatever the page's scale.
void sizeSelection(CanvasControls& canvas, QSize pixels) {
    platform::PictureBox& sel = *canvas.picSel;
    const platform::PictureSurface& page = canvas.MainPic->Surface();
    platform::MoveControl(sel, platform::ControlLeft(sel), platform::ControlTop(sel), page.FromPixels(pixels.width()),
                          page.FromPixels(pixels.height()));
}

}  // namespace

void frmCanvas::fPicH() { mirrorSelection(*this, MirrorAxis::LeftRight); }

void frmCanvas::fPicV() { mirrorSelection(*this, MirrorAxis::TopBottom); }

void frmCanvas::rtDeg() {
    // Taken before the box is resized and cleared, because RotatePicture needs the old pixels as
    // its source while the box's own image is by then the blank target.
    const QImage stored = picSel->Image();
    StorePic.SetPixelSize(stored.size());
    StorePic.SetPicture(stored);
    const int degrees = ToolState().rotateDegrees;
    const double radians = degrees * std::numbers::pi / 180.0;

    picSel->SetScaleMode(platform::vbPixels);
    sizeSelection(*this, RotatedSize(stored.size(), degrees));
    picSel->SetPicture(QImage());
    picSel->Cls();
    QImage turned = picSel->Image();
    RotatePicture(stored, turned, radians);

    if (!IsQuarterTurn(degrees)) {
        // Kept floating: the corners outside the turned picture stay clear.
        picSel->PaintPicture(turned, 0, 0);
        ToolState().rotateDegrees = 270;
        StorePic.SetPixelSize(picSel->Image().size());
        StorePic.SetPicture(picSel->Image());
        return;
    }
    picSel->PaintPicture(turned, 0, 0);
    // Steps down a quarter turn and wraps at 0, giving 90, 0, 270, 180, 90. It is meant for the
    // next call; this turn has used its own copy.
    ToolState().rotateDegrees = static_cast<int16_t>(degrees == 0 ? 270 : degrees - 90);
    picSel->SetScaleMode(platform::vbTwips);
    picSel->hide();
    // The selection's corner is passed to PaintPicture with the page in twips, so the scale
    // changes before the painting and returns to pixels after it.
    MainPic->SetScaleMode(platform::vbTwips);
    MainPic->SetAutoRedraw(true);
    MainPic->PaintPicture(picSel->Image(), AreaSel::SelectionRect.X1, AreaSel::SelectionRect.Y1);
    MainPic->Refresh();
    MainPic->Surface().DrawMode = 13;
    MainPic->SetScaleMode(platform::vbPixels);
    MainPic->SetAutoRedraw(false);
    // The turned picture is a page edit like any other: one Undo takes it back.
    SetImageBuffer();
}

}  // namespace canvas
