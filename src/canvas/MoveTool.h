#pragma once
#include "canvas/CanvasTool.h"

namespace canvas {

// Move (tool 2): cuts the shown selection out of the page, leaving it
// white, and floats it where it was in picSel with its outline, for the
// user to drag and then Done or Cancel. The page takes no mouse until
// another tool is chosen; without a selection nothing else happens.
class MoveTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;

    void Choose() override;
};

}  // namespace canvas
