#include "canvas/AreaSel.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/frmCanvas.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"

#include <QPainter>
#include <utility>

namespace canvas {

void AreaRect::Normalise() {
    if (X2 < X1) std::swap(X1, X2);
    if (Y2 < Y1) std::swap(Y1, Y2);
}

namespace AreaSel {

namespace {

QSize pixelsOf(const AreaRect& r) {
    return {platform::units::TwipsToPixels(r.Width()), platform::units::TwipsToPixels(r.Height())};
}

}  // namespace

void DrawSelectionBand(frmCanvas& canvas) {
    platform::PictureSurface& page = canvas.MainPic->Surface();
    page.DrawMode = 6;
    page.DrawStyle = 2;
    const AreaRect& r = SelectionRect;
    page.Box(r.X1, r.Y1, r.X2, r.Y2);
    page.DrawStyle = 0;
}

void CopySelection(frmCanvas& canvas) {
    AreaRect& r = SelectionRect;
    r.Normalise();
    const QSize pixels = pixelsOf(r);
    // Beyond the page's edge (a drag may leave it) the area is white.
    QImage area(pixels, QImage::Format_RGB32);
    area.fill(Qt::white);
    QPainter(&area).drawImage(QPoint(0, 0), canvas.MainPic->Image(),
                              QRect(QPoint(platform::units::TwipsToPixels(r.X1), platform::units::TwipsToPixels(r.Y1)),
                                    pixels));
    platform::PictureBox& sel = *canvas.picSel;
    sel.Cls();
    sel.show();
    const platform::PictureSurface& page = canvas.MainPic->Surface();
    platform::MoveControl(sel, platform::ControlLeft(sel), platform::ControlTop(sel), page.FromPixels(pixels.width()),
                          page.FromPixels(pixels.height()));
    sel.PaintPicture(area, 0, 0);
    platform::Clipboard& clipboard = platform::SystemClipboard();
    clipboard.Clear();
    clipboard.SetImage(sel.Image());
}

void CutSelection(frmCanvas& canvas) {
    CopySelection(canvas);
    const AreaRect& r = SelectionRect;
    canvas.picCut.SetPixelSize(pixelsOf(r));
    const QImage taken = platform::SystemClipboard().GetImage();
    canvas.picBackUp.SetPixelSize(taken.size());
    canvas.picBackUp.SetPicture(taken);
    gCutOriginX = r.X1;
    gCutOriginY = r.Y1;
    canvas.MainPic->PaintPicture(canvas.picCut.Image(), r.X1, r.Y1, r.Width(), r.Height());
}

}  // namespace AreaSel
}  // namespace canvas
