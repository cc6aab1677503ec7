#pragma once

namespace canvas {

// Shows the canvas window with the tool palette and the option pane, as the
// designer's OK and Cancel and the print preview's close do.
void ShowCanvasWindows();

}  // namespace canvas
