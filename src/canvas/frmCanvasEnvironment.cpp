#include "canvas/AreaSel.h"
#include "canvas/OptionPaneLink.h"
#include "canvas/PaintingTool.h"
#include "canvas/frmCanvas.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "state/ProgramTexts.h"

// The page as its tools' environment, and as its commands and tool windows
// reach it.
namespace canvas {

CanvasPage& PageWindow() { return platform::Load<frmCanvas>(false); }

bool PageWindowLoaded() { return platform::IsLoaded<frmCanvas>(); }

platform::PictureSurface& frmCanvas::Surface() { return MainPic->Surface(); }

void frmCanvas::DrawSelectionBand() { AreaSel::DrawSelectionBand(*this); }

void frmCanvas::CutSelection() { AreaSel::CutSelection(*this); }

int32_t frmCanvas::DrawingColour() const { return canvas::DrawingColour(); }

int frmCanvas::PenSize() const { return optionpane::PenSize(); }

void frmCanvas::AwaitChart() {
    MainPic->SetAutoRedraw(true);
    picOptions->show();
    lblTip->setText(state::GetTipText(QStringLiteral("01")));
}

bool frmCanvas::FloatChart(const QImage& chart) {
    MainPic->SetScaleMode(platform::vbTwips);
    if (chart.isNull()) {
        // Another program took the clipboard: leave the user a canvas whose
        // buttons work rather than a Done/Cancel bar with nothing to place.
        picOptions->hide();
        picTools->show();
        lblTip->clear();
        return false;
    }
    HoldGraph->show();
    platform::MoveControl(*HoldGraph, 200, 100);
    tempshp->show();
    platform::MoveControl(*tempshp, 180, 90);
    HoldGraph->SetPicture(chart);
    platform::MoveControl(*tempshp, 180, 90, platform::ControlWidth(*HoldGraph) + 30,
                          platform::ControlHeight(*HoldGraph) + 30);
    HoldGraph->raise();
    tempshp->raise();
    picTools->hide();
    picOptions->show();
    lblTip->setText(state::GetTipText(QStringLiteral("01")));
    return true;
}

void frmCanvas::HidePageHandle() { lowerrightM->hide(); }

void frmCanvas::SetScrollMaxima(int horizontal, int vertical) {
    VScroll1->setMaximum(vertical);
    HScroll1->setMaximum(horizontal);
    VScroll1->setValue(0);
    HScroll1->setValue(0);
}

}  // namespace canvas
