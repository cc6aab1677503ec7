// The option pane's drawing colour and eraser: the swatches, the two colour
// boxes and the five eraser boxes.
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasPage.h"
#include "canvas/PageSizeChoice.h"
#include "canvas/ToolCursors.h"
#include "canvas/frmToolOptions.h"
#include "platform/drawing/Colors.h"
#include "platform/picture/PictureBox.h"

#include <QLabel>
#include <cmath>
#include <optional>

namespace canvas {

namespace {

// The colour of the swatch picture at the pointer; nothing off the picture.
std::optional<int32_t> swatchAt(const platform::PictureBox& swatches, double x, double y) {
    const QImage& picture = swatches.Image();
    const QPoint at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    if (!picture.rect().contains(at)) return std::nullopt;
    return platform::FromQColor(picture.pixelColor(at));
}

}  // namespace

void frmToolOptions::MainToolBox1_MouseMove(int, int, double x, double y) {
    if (const std::optional<int32_t> colour = swatchAt(*MainToolBox1, x, y)) BCP->SetBackColor(*colour);
}

void frmToolOptions::MainToolBox1_MouseDown(int button, int, double x, double y) {
    const std::optional<int32_t> colour = swatchAt(*MainToolBox1, x, y);
    if (!colour) return;
    if (button == platform::vbLeftButton && !ToolState().textToolActive) {
        ToolState().currentColor = *colour;
        FCP->SetBackColor(*colour);
    }
    // Once the text tool has been chosen, any press colours the text too.
    if (ToolState().textToolActive) {
        colourText(*colour);
        ToolState().currentColor = *colour;
        FCP->SetBackColor(*colour);
    }
}

void frmToolOptions::colourText(int32_t colour) {
    platform::SetForeColor(lblFonCol, colour);
    platform::SetForeColor(txt, colour);
    platform::SetForeColor(&PageWindow().FloatingText(), colour);
}

void frmToolOptions::MarkEraserBox(int index) {
    const int32_t window = platform::FromQColor(palette().color(QPalette::Base));
    const int32_t titleBar = platform::FromQColor(palette().color(QPalette::Highlight));
    for (int i = 1; i <= 5; ++i) Si[i]->SetBackColor(window);
    if (index >= 1 && index <= 5) Si[index]->SetBackColor(titleBar);
}

void frmToolOptions::Si_Click(int index) {
    PageWindow().Page().setCursor(EraserCursor(index));
    MarkEraserBox(index);
    if (const std::optional<int16_t> pixels = EraserPixels(index)) ToolState().eraserSize = *pixels;
}

}  // namespace canvas
