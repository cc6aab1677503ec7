#include "canvas/PaintingTool.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/OptionPaneLink.h"
#include "canvas/ToolBars.h"
#include "canvas/ToolCursors.h"
#include "canvas/frmCanvas.h"
#include "state/ProgramTexts.h"

#include <cmath>

namespace canvas {

namespace {

// The pointer of a painting tool: its cursor file, or a cross.
QCursor pointerOf(int code, int eraserCursorNo) {
    switch (code) {
    case kToolFreeHand: return ToolCursor(QStringLiteral("pen_r.cur"), Qt::CrossCursor);
    case kToolErase: return EraserCursor(eraserCursorNo);
    case kToolFillColor: return ToolCursor(QStringLiteral("fillc.cur"), Qt::CrossCursor);
    default: return QCursor(Qt::CrossCursor);
    }
}

const char* tipOf(int code) {
    switch (code) {
    case kToolErase: return "10";
    case kToolFillColor: return "09";
    default: return "08";
    }
}

}  // namespace

void PaintingTool::Choose() {
    gCanvasMouseEnabled = true;
    gPointerMode = false;
    page_.E_DTextControls(false);
    // A new eraser starts at its smallest size.
    if (code_ == kToolErase) optionpane::ChooseEraserBox(1);
    platform::PictureBox& mainPic = *page_.MainPic;
    mainPic.setEnabled(true);
    mainPic.SetAutoRedraw(true);
    mainPic.SetScaleMode(platform::vbPixels);
    // The line, arrow, ellipse and rectangle set their pen as a stroke
    // begins.
    if (code_ == kToolFreeHand || code_ == kToolErase || code_ == kToolFillColor) mainPic.Surface().DrawMode = 13;
    if (code_ == kToolErase) mainPic.Surface().DrawWidth = 1;
    mainPic.setCursor(pointerOf(code_, page_.EraserCursorNo()));
    ApplyBarChanges(ToolBarChanges(code_));
    page_.lblTip->setText(state::GetTipText(QString::fromLatin1(tipOf(code_))));
    page_.selectionMade = false;
}

platform::PictureSurface& PaintingTool::surface() const { return page_.MainPic->Surface(); }

int32_t DrawingColour() {
    bool number = false;
    const int32_t colour = gCurrentColor.toInt(&number);
    return number ? colour : 0;
}

QPoint PaintingTool::shapePoint(double x, double y) {
    return QPoint(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
}

}  // namespace canvas
