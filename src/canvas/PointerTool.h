#pragma once
#include "canvas/CanvasTool.h"

namespace canvas {

// The Pointer (tool 1): the page in its pointer modes with the tools taking
// the mouse, the pointer's cursor and the tip "Drag Mouse to Select an area".
class PointerTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;

    void Choose() override;
    void Press(int, int, double, double) override {}
    void Move(int, int, double, double) override {}
    void Release(int, int, double, double) override {}
    void Escape() override {}
    void Delete() override {}
};

}  // namespace canvas
