/*
 * Looks up which option pane bars a tool opens, closes or leaves, and applies such a row to the
 * pane. The lookup itself changes nothing.
 */
#include "canvas/ToolBars.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/OptionPaneLink.h"

namespace canvas {

BarChanges ToolBarChanges(int code) {
    constexpr BarChange K = BarChange::Keep, E = BarChange::Expand, C = BarChange::Collapse;
    switch (code) {
    case kToolPointer: return {C, C, C, C, K};
    case kToolMove: return {K, K, C, K, K};
    case kToolDrawText: return {E, C, C, E, C};
    case kToolInsertImage: return {C, C, C, C, C};
    case kToolErase: return {C, C, E, C, C};
    case kToolDrawArrow: return {E, E, C, C, K};  // the pen's size stays as it was
    case kToolFillColor: return {E, C, C, C, C};
    case kToolFreeHand:
    case kToolDrawLine:
    case kToolDrawEllipse:
    case kToolDrawRectangle: return {E, E, C, C, C};
    default: return {K, K, K, K, K};
    }
}

void ApplyBarChanges(const BarChanges& changes) {
    for (int position = 1; position <= 5; ++position) {
        // Positions count from 1, the array from 0. For kToolErase, position 3 is expanded and the
        // other four are collapsed; Keep makes no call, so that bar stays as it was.
        const BarChange change = changes[static_cast<size_t>(position - 1)];
        if (change != BarChange::Keep) optionpane::SetBarExpanded(position, change == BarChange::Expand);
    }
}

}  // namespace canvas
