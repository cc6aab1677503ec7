#pragma once
#include "canvas/ToolSelectionState.h"

#include <cstdint>

// The canvas editor's shared page state. These keep their values for the
// whole run, also while the canvas windows are unloaded and loaded again;
// the tool and selection state is ToolState() (canvas/ToolSelectionState.h).
namespace canvas {

// The page size in whole inches (halves to the even number).
inline int32_t gCanvasWidthWhole = 0;
inline int32_t gCanvasHeightWhole = 0;

// Every variable above, and the tool and selection state, as at program start.
void ClearCanvasState();

}  // namespace canvas
