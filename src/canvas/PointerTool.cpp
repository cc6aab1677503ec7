#include "canvas/PointerTool.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/frmCanvas.h"
#include "state/ProgramTexts.h"

namespace canvas {

void PointerTool::Choose() {
    gCanvasMouseEnabled = true;
    page_.EnterPointerMode();
    page_.lblTip->setText(state::GetTipText(QStringLiteral("14")));
    page_.selectionMade = false;
}

}  // namespace canvas
