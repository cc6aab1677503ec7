/*
 * Prepares the page when a painting tool is chosen and gives the derived tools their drawing
 * surface and point rounding. What differs between the tools at that moment follows from the code
 * each was built with. Choose also changes the tool state and page settings that PointerTool uses,
 * so each tool's Choose must set what it depends on.
 */
#include "canvas/PaintingTool.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/OptionPaneLink.h"
#include "canvas/ToolBars.h"
#include "canvas/ToolCursors.h"
#include "state/ProgramTexts.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"
#include "platform/picture/Shape.h"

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
    // Free Hand shares its tip with the line and shape tools.
    switch (code) {
    case kToolErase: return "10";
    case kToolFillColor: return "09";
    default: return "08";
    }
}

}  // namespace

void PaintingTool::Choose() {
    ToolState().mouseEnabled = true;
    // With pointer mode off PointerTool::dragsBand is false, so no selection band can start.
    ToolState().pointerMode = false;
    env_.EnableTextControls(false);
    // A new eraser starts at its smallest size.
    if (code_ == kToolErase) optionpane::ChooseEraserBox(1);
    platform::PictureBox& mainPic = env_.Page();
    mainPic.setEnabled(true);
    // PointerTool switches this off after a selection, Esc or Delete; it must be on again for
    // strokes to enter the page's kept drawing.
    mainPic.SetAutoRedraw(true);
    mainPic.SetScaleMode(platform::vbPixels);
    // The line, arrow, ellipse and rectangle set their pen as a stroke
    // begins.
    if (code_ == kToolFreeHand || code_ == kToolErase || code_ == kToolFillColor) mainPic.Surface().DrawMode = 13;
    if (code_ == kToolErase) mainPic.Surface().DrawWidth = 1;
    mainPic.setCursor(pointerOf(code_, env_.EraserCursorNo()));
    ApplyBarChanges(ToolBarChanges(code_));
    env_.SetTip(state::GetTipText(QString::fromLatin1(tipOf(code_))));
    ToolState().ForgetSelection();
}

platform::PictureSurface& PaintingTool::surface() const { return env_.Surface(); }

int32_t DrawingColour() {
    bool number = false;
    // A value that does not convert to an int, such as an empty one, gives 0, which is black.
    const int32_t colour = ToolState().currentColor.toInt(&number);
    return number ? colour : 0;
}

QPoint PaintingTool::shapePoint(double x, double y) {
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return QPoint(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
}

}  // namespace canvas
