#include "canvas/TextTool.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/OptionPaneLink.h"
#include "canvas/ToolBars.h"
#include "canvas/frmCanvas.h"
#include "platform/picture/ControlGeometry.h"
#include "state/ProgramTexts.h"

#include <QLabel>

namespace canvas {

using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;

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
    text.setText(optionpane::Text());
    // The label fits its text, and stays large enough to grab.
    text.adjustSize();
    text.resize(text.size().expandedTo(QSize(40, 20)));
    platform::MoveControl(text, 250, 250);
    text.show();
    page_.ShowDoneBar();
    platform::MoveControl(*page_.tempshp, ControlLeft(text) - 5, ControlTop(text) - 10, ControlWidth(text) + 30,
                          ControlHeight(text) + 30);
    page_.tempshp->show();
    ApplyBarChanges(ToolBarChanges(kToolDrawText));
    page_.lblTip->setText(state::GetTipText(QStringLiteral("11")));
    page_.selectionMade = false;
    page_.stickThem(text);
}

}  // namespace canvas
