#include "canvas/ChartHandOff.h"

#include "canvas/CanvasPage.h"
#include "canvas/CanvasWindows.h"
#include "canvas/ToolSelectionState.h"
#include "canvas/frmToolbox.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/forms/FormRegistry.h"
#include "state/MenuLists.h"
#include "state/StepHost.h"

namespace canvas {

void ReceiveChart(const std::function<QImage()>& drawChart) {
    PageWindow().AwaitChart();
    // Another program may have taken the clipboard since the copy: the
    // chart is drawn again so the canvas still receives it.
    if (!platform::SystemClipboard().HasImage()) platform::SystemClipboard().SetImage(drawChart());
    PlaceGraphOnCanvas();
    EnableMenus();
    state::Host().Close(state::StepWindow::PleaseWait);
    ShowCanvasWindows();
}

void PlaceGraphOnCanvas() {
    if (!PageWindow().FloatChart(platform::SystemClipboard().GetImage())) return;
    ToolState().doneHold = true;
    platform::Load<frmToolbox>(false).setEnabled(false);
}

void EnableMenus() { state::Host().ApplyMenuList(state::menulists::DesignerOk); }

}  // namespace canvas
