#include "canvas/TextTool.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/OptionPaneLink.h"
#include "canvas/ToolBars.h"
#include "canvas/frmCanvas.h"
#include "platform/picture/ControlGeometry.h"
#include "state/ProgramTexts.h"

#include <QLabel>

namespace canvas {


void TextTool::Choose() {
    gCanvasMouseEnabled = false;
    page_.E_DTextControls(true);
    gPointerMode = false;
    gTextToolActive = true;
    gTextPending = true;
    platform::PictureBox& mainPic = *page_.MainPic;
    mainPic.setEnabled(true);
    mainPic.SetAutoRedraw(true);
    mainPic.SetScaleMode(platform::vbTwips);
    QLabel& text = *page_.picText;
    text.setWordWrap(true);
    text.setText(frmCanvas::FloatingTextOf(optionpane::Text()));
    platform::MoveControl(text, 250, 250);
    // The label fits its text, and keeps fitting it as the pane changes it.
    page_.FitFloatingText();
    text.show();
    page_.ShowDoneBar();
    page_.tempshp->show();
    ApplyBarChanges(ToolBarChanges(kToolDrawText));
    page_.lblTip->setText(state::GetTipText(QStringLiteral("11")));
    page_.selectionMade = false;
    page_.stickThem(text);
}

}  // namespace canvas
