/*
 * Changes the shared tool and selection state and announces it. Values are stored before the
 * signal goes out, so a slot reading the state sees the new ones.
 */
#include "canvas/ToolSelectionState.h"

#include "canvas/SelectionMenus.h"

namespace canvas {

void ToolSelectionState::ChooseTool(Tool tool) {
    currentTool_ = tool;
    emit toolChosen(tool);
}

void ToolSelectionState::SetSelectionMade(bool made) {
    selectionMade_ = made;
    if (made) copiedAll = false;
    emit selectionChanged(made);
}

void ToolSelectionState::Clear() {
    currentTool_.reset();
    selectionMade_ = false;
    mouseEnabled = pointerMode = textToolActive = textPending = selectAll = copiedAll = flipFloating = oClick = false;
    currentColor = QVariant();
    eraserSize = 0;
    selOriginX = selOriginY = cutOriginX = cutOriginY = 0;
    rotateDegrees = 0;
    ClearFloating();
}

ToolSelectionState& ToolState() {
    // Built on first use and never deleted; the menus are connected before a caller gets the
    // state.
    static ToolSelectionState* state = [] {
        auto* made = new ToolSelectionState;
        FollowSelectionInMenus(*made);
        return made;
    }();
    return *state;
}

}  // namespace canvas
