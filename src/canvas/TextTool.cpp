/*
 * Starts the Draw Text tool: the page's mouse goes off, the typed text floats over the page as a
 * label, and the bars, tip and handles are set up for it. The flags set in ToolState() record that
 * a text is floating.
 */
#include "canvas/TextTool.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/OptionPaneLink.h"
#include "canvas/ToolBars.h"
#include "platform/picture/ControlGeometry.h"
#include "state/ProgramTexts.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"
#include "platform/picture/Shape.h"

#include <QLabel>

namespace canvas {


void TextTool::Choose() {
    ToolState().mouseEnabled = false;
    env_.EnableTextControls(true);
    ToolState().pointerMode = false;
    ToolState().textToolActive = true;
    ToolState().textPending = true;
    platform::PictureBox& mainPic = env_.Page();
    mainPic.setEnabled(true);
    mainPic.SetAutoRedraw(true);
    mainPic.SetScaleMode(platform::vbTwips);
    QLabel& text = env_.FloatingText();
    text.setText(FloatingTextOf(optionpane::Text()));
    platform::MoveControl(text, 250, 250);
    // The label fits its text, and keeps fitting it as the pane changes it.
    env_.FitFloatingText();
    text.show();
    env_.ShowDoneBar();
    env_.SelectionOutline().show();
    ApplyBarChanges(ToolBarChanges(kToolDrawText));
    env_.SetTip(state::GetTipText(QStringLiteral("11")));
    ToolState().ForgetSelection();
    // The handles come last, once the label has its text, place and fitted size.
    env_.StickHandles(text);
}

QString FloatingTextOf(const QString& typed) {
    QString text = typed;
    // Only CR LF pairs change; a lone CR or LF passes through.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace canvas
