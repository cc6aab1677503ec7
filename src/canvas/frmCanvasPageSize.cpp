// The page's size: sizing the page picture, and the page-resize handle
// lowerrightM, dragged to the page's new lower-right corner.
#include "canvas/CanvasGlobals.h"
#include "canvas/PageSizeChoice.h"
#include "canvas/PageSizeUndoStep.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "imaging/ucCanvas.h"
#include "platform/dialogs/DialogService.h"
#include "platform/drawing/Colors.h"
#include "platform/forms/AutoDrag.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "state/BoxNumbers.h"

namespace canvas {

using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;

void frmCanvas::wirePageHandle() {
    platform::SetAutoDrag(*lowerrightM);
    platform::SetDragDrop(*Frame3, [this](QWidget& source, double x, double y) { Frame3_DragDrop(source, x, y); });
    platform::SetDragDrop(*MainPic, [this](QWidget& source, double x, double y) { MainPic_DragDrop(source, x, y); });
}

void frmCanvas::SizePage(double widthTwips, double heightTwips) {
    // What is drawn stays at the top left and new area is the page's back
    // colour: a picture the page holds (a restored or undone page) is kept
    // as drawn, not shown again where the page grows.
    if (!MainPic->Picture().isNull()) {
        const bool persistent = MainPic->AutoRedraw();
        MainPic->SetPicture(MainPic->Image());
        MainPic->SetAutoRedraw(persistent);
    }
    platform::MoveControl(*MainPic, ControlLeft(*MainPic), ControlTop(*MainPic), widthTwips, heightTwips);
    HScroll1->setVisible(ControlWidth(*MainPic) > ControlWidth(*Frame3));
    // The hidden image view that carries the page to the image export.
    platform::MoveControl(*Canvas, ControlLeft(*Canvas), ControlTop(*Canvas), widthTwips, heightTwips);
    Canvas->Resize();
}

PageState frmCanvas::PageNow() const {
    return {MainPic->Image(),   ControlWidth(*MainPic), ControlHeight(*MainPic),
            sizeChoices_,       HScroll1->maximum(),    VScroll1->maximum()};
}

void frmCanvas::PageSizeChanged(const PageState& before) {
    // The pane goes before the page when the canvas closes.
    if (platform::IsLoaded<frmToolOptions>()) sizeChoices_ = platform::Load<frmToolOptions>(false).SizeChoices();
    if (!ring_.HasBase()) return;
    const QRgb back = platform::ToQColor(MainPic->BackColor()).rgb();
    if (CutsDrawing(before.picture, MainPic->Image().size(), back))
        switchMenus(ring_.PushCut(before, PageNow()));
    else
        ring_.Replace(PageNow());
}

void frmCanvas::Frame3_DragDrop(QWidget& source, double x, double y) {
    if (&source == lowerrightM) resizePageByHandle(x - ControlLeft(*MainPic), y - ControlTop(*MainPic));
    afterPageDrop();
}

void frmCanvas::MainPic_DragDrop(QWidget& source, double x, double y) {
    // The drop point comes in the page's unit of the moment: pixels while a
    // painting tool is chosen.
    const double twips = MainPic->ScaleMode() == platform::vbPixels ? platform::units::kTwipsPerPixel : 1.0;
    if (&source == lowerrightM) resizePageByHandle(x * twips, y * twips);
    afterPageDrop();
}

void frmCanvas::resizePageByHandle(double widthTwips, double heightTwips) {
    // A corner dropped above or left of the page's own corner leaves no page.
    if (widthTwips <= 0 || heightTwips <= 0) return;
    PageSizeUndoStep undoStep(*this);
    const double width = platform::units::TwipsToInches(widthTwips);
    const double height = platform::units::TwipsToInches(heightTwips);
    if (!PageFits(height, width)) {
        undoStep.Refused();
        platform::MsgBox(QStringLiteral("Overflow"), platform::vbCritical, QStringLiteral("Canvas Size Error"));
        return;
    }
    SizePage(widthTwips, heightTwips);
    frmToolOptions& options = platform::Load<frmToolOptions>(false);
    options.txtWidth->setText(state::BoxTextTwoDecimals(width));
    options.txtHeight->setText(state::BoxTextTwoDecimals(height));
    options.SetScrollMax1(state::BoxNumber(options.txtWidth->text()).value_or(width),
                          state::BoxNumber(options.txtHeight->text()).value_or(height));
}

void frmCanvas::afterPageDrop() {
    stickToCanvas();
    HScroll1->setVisible(ControlWidth(*MainPic) > ControlWidth(*Frame3));
}

}  // namespace canvas
