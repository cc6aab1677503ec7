/*
 * Takes the canvas window into its placing stage: the clipboard's picture goes into a holder with
 * an outline around it, and the tool buttons give way to the Done/Cancel bar.
 */
#include "graph/ChartHandOff.h"

#include "canvas/frmCanvas.h"
#include "canvas/frmToolbox.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "shell/MenuLists.h"
#include "shell/WindowRoutines.h"

namespace graph {

using platform::ControlHeight;
using platform::ControlWidth;

void PlaceGraphOnCanvas() {
    canvas::frmCanvas& canvas = platform::Load<canvas::frmCanvas>(false);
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
    // The outline is sized only now because the holder's width and height are read after the
    // picture is in it. It starts 20 twips left of the holder and 10 above, and is 30 larger each
    // way, so it reaches 10 past the right edge and 20 past the bottom.
    platform::MoveControl(*canvas.tempshp, 180, 90, ControlWidth(*canvas.HoldGraph) + 30,
                          ControlHeight(*canvas.HoldGraph) + 30);
    canvas.HoldGraph->raise();
    canvas.tempshp->raise();
    canvas.picTools->hide();
    canvas.picOptions->show();
    canvas.lblTip->setText(shell::GetTipText(QStringLiteral("01")));
    canvas.doneHold = true;
    platform::Load<canvas::frmToolbox>(false).setEnabled(false);
}

void EnableMenus() { shell::ApplyMenuList(shell::menulists::DesignerOk); }

}  // namespace graph
