#pragma once
#include "canvas/frmCanvas.h"

// The canvas window keeps its controls and window state to itself; tests
// reach them here, to click and read them as a user would.
namespace canvas {

struct CanvasAccess {
    static CanvasControls& Controls(frmCanvas& page) { return page; }
    static CanvasWindowState& State(frmCanvas& page) { return page; }
    static const CanvasControls& Controls(const frmCanvas& page) { return page; }
    static const CanvasWindowState& State(const frmCanvas& page) { return page; }
};

}  // namespace canvas

inline canvas::CanvasControls& CanvasUi(canvas::frmCanvas& page) { return canvas::CanvasAccess::Controls(page); }
inline canvas::CanvasWindowState& CanvasState(canvas::frmCanvas& page) { return canvas::CanvasAccess::State(page); }
inline const canvas::CanvasControls& CanvasUi(const canvas::frmCanvas& page) {
    return canvas::CanvasAccess::Controls(page);
}
inline const canvas::CanvasWindowState& CanvasState(const canvas::frmCanvas& page) {
    return canvas::CanvasAccess::State(page);
}
