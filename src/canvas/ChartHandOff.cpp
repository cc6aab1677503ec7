#include "canvas/ChartHandOff.h"

#include "canvas/CanvasWindows.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolbox.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "state/MenuLists.h"
#include "state/ProgramTexts.h"
#include "state/StepHost.h"

namespace canvas {

using platform::ControlHeight;
using platform::ControlWidth;

void ReceiveChart(const std::function<QImage()>& drawChart) {
    frmCanvas& canvas = platform::Load<frmCanvas>(false);
    canvas.MainPic->SetAutoRedraw(true);
    canvas.picOptions->show();
    canvas.lblTip->setText(state::GetTipText(QStringLiteral("01")));
    // Another program may have taken the clipboard since the copy: the
    // chart is drawn again so the canvas still receives it.
    if (!platform::SystemClipboard().HasImage()) platform::SystemClipboard().SetImage(drawChart());
    PlaceGraphOnCanvas();
    EnableMenus();
    state::Host().Close(state::StepWindow::PleaseWait);
    ShowCanvasWindows();
}

void PlaceGraphOnCanvas() {
    frmCanvas& canvas = platform::Load<frmCanvas>(false);
    canvas.MainPic->SetScaleMode(platform::vbTwips);
    const QImage chart = platform::SystemClipboard().GetImage();
    if (chart.isNull()) {
        // Another program took the clipboard: leave the user a canvas whose
        // buttons work rather than a Done/Cancel bar with nothing to place.
        canvas.picOptions->hide();
        canvas.picTools->show();
        canvas.lblTip->clear();
        return;
    }
    canvas.HoldGraph->show();
    platform::MoveControl(*canvas.HoldGraph, 200, 100);
    canvas.tempshp->show();
    platform::MoveControl(*canvas.tempshp, 180, 90);
    canvas.HoldGraph->SetPicture(chart);
    platform::MoveControl(*canvas.tempshp, 180, 90, ControlWidth(*canvas.HoldGraph) + 30,
                          ControlHeight(*canvas.HoldGraph) + 30);
    canvas.HoldGraph->raise();
    canvas.tempshp->raise();
    canvas.picTools->hide();
    canvas.picOptions->show();
    canvas.lblTip->setText(state::GetTipText(QStringLiteral("01")));
    ToolState().doneHold = true;
    platform::Load<frmToolbox>(false).setEnabled(false);
}

void EnableMenus() { state::Host().ApplyMenuList(state::menulists::DesignerOk); }

}  // namespace canvas
