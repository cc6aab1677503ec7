/*
 * Copies or cuts a page area, or the whole page, as a picture. The pixels go from the page through
 * the floating selection to the clipboard; a cut then reads the clipboard back into the taken-away
 * buffer and paints the cut buffer over the source. The selection is kept in twips and images in
 * pixels, so sizes are converted on the way. In a cut the copy has to come first, as it fills the
 * clipboard.
 */
#include "canvas/AreaSel.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasPage.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"

#include <QPainter>
#include <utility>

namespace canvas {

// Each axis swaps on its own: a drag from (300, 50) to (100, 200) becomes (100, 50) to (300, 200).
void AreaRect::Normalise() {
    if (X2 < X1) std::swap(X1, X2);
    if (Y2 < Y1) std::swap(Y1, Y2);
}

namespace AreaSel {

namespace {

QSize pixelsOf(const AreaRect& r) {
    return {platform::units::TwipsToPixels(r.Width()), platform::units::TwipsToPixels(r.Height())};
}

// picSel cleared and sized to `picture`, which it then holds, and the
// clipboard holding it alone.
void holdAndPutOnClipboard(CanvasPage& canvas, const QImage& picture) {
    platform::PictureBox& sel = canvas.FloatingSelection();
    sel.Cls();
    // The box keeps its place; its size follows the picture, converted from pixels to the page's
    // units.
    const platform::PictureSurface& page = canvas.Page().Surface();
    platform::MoveControl(sel, platform::ControlLeft(sel), platform::ControlTop(sel),
                          page.FromPixels(picture.width()), page.FromPixels(picture.height()));
    sel.PaintPicture(picture, 0, 0);
    platform::Clipboard& clipboard = platform::SystemClipboard();
    clipboard.Clear();
    clipboard.SetImage(sel.Image());
}

// The white block sized to `pixels`, and what the clipboard now holds kept
// in picBackUp for a Cancel.
void prepareCut(CanvasPage& canvas, QSize pixels) {
    canvas.CutBuffer().SetPixelSize(pixels);
    // Read back from the clipboard, so the copy must already have run.
    const QImage taken = platform::SystemClipboard().GetImage();
    canvas.TakenAwayBuffer().SetPixelSize(taken.size());
    canvas.TakenAwayBuffer().SetPicture(taken);
}

}  // namespace

void DrawSelectionBand(CanvasPage& canvas) {
    platform::PictureSurface& page = canvas.Page().Surface();
    page.DrawMode = 6;
    page.DrawStyle = 2;
    const AreaRect& r = SelectionRect;
    page.Box(r.X1, r.Y1, r.X2, r.Y2);
    // Ends the dotted style here, so that it does not carry over into later drawing.
    page.DrawStyle = 0;
}

void CopySelection(CanvasPage& canvas) {
    AreaRect& r = SelectionRect;
    r.Normalise();
    const QSize pixels = pixelsOf(r);
    // Beyond the page's edge (a drag may leave it) the area is white.
    QImage area(pixels, QImage::Format_RGB32);
    area.fill(Qt::white);
    // The temporary painter ends with this statement, before the image is handed on.
    QPainter(&area).drawImage(QPoint(0, 0), canvas.Page().Image(),
                              QRect(QPoint(platform::units::TwipsToPixels(r.X1), platform::units::TwipsToPixels(r.Y1)),
                                    pixels));
    canvas.FloatingSelection().show();
    holdAndPutOnClipboard(canvas, area);
}

void CutSelection(CanvasPage& canvas) {
    CopySelection(canvas);
    const AreaRect& r = SelectionRect;
    prepareCut(canvas, pixelsOf(r));
    // CopySelection has normalised the rectangle, so this is its top-left corner whichever way the
    // drag went.
    ToolState().cutOriginX = r.X1;
    ToolState().cutOriginY = r.Y1;
    canvas.Page().PaintPicture(canvas.CutBuffer().Image(), r.X1, r.Y1, r.Width(), r.Height());
}

void CopyWholeCanvas(CanvasPage& canvas) { holdAndPutOnClipboard(canvas, canvas.Page().Image()); }

void CutWholeCanvas(CanvasPage& canvas) {
    CopyWholeCanvas(canvas);
    platform::PictureBox& page = canvas.Page();
    prepareCut(canvas, page.Image().size());
    page.PaintPicture(canvas.CutBuffer().Image(), 0, 0, page.ScaleWidth(), page.ScaleHeight());
}

}  // namespace AreaSel
}  // namespace canvas
