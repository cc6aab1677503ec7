#include "canvas/OptionPaneLink.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/ToolCursors.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "platform/forms/FormRegistry.h"

#include <array>

namespace canvas::optionpane {

namespace {

// The pane's bars, eraser boxes and text arrive with its panels; until they
// stand in the pane, their state is kept here.
struct PaneState {
    std::array<bool, 6> expanded{};
    bool textPanelEnabled = false;
    int markedEraserBox = 1;
    QString text;
};

PaneState& pane() {
    static PaneState state;
    return state;
}

constexpr int16_t kEraserSizes[] = {4, 6, 12, 24, 32};

}  // namespace

void SetBarExpanded(int position, bool expanded) {
    if (position >= 1 && position <= 5) pane().expanded[static_cast<size_t>(position)] = expanded;
}

bool BarExpanded(int position) {
    return position >= 1 && position <= 5 && pane().expanded[static_cast<size_t>(position)];
}

void ChooseEraserBox(int box) {
    if (box < 1 || box > 5) return;
    pane().markedEraserBox = box;
    gEraserSize = kEraserSizes[box - 1];
    platform::Load<frmCanvas>(false).MainPic->setCursor(EraserCursor(box));
}

void MarkFirstEraserBox() { pane().markedEraserBox = 1; }

void SetTextPanelEnabled(bool enabled) { pane().textPanelEnabled = enabled; }

bool TextPanelEnabled() { return pane().textPanelEnabled; }

QString Text() { return pane().text; }

void SetText(const QString& text) { pane().text = text; }

void Refresh() { platform::Load<frmToolOptions>(false).update(); }

}  // namespace canvas::optionpane
