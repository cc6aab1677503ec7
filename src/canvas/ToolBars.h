#pragma once
#include <array>

namespace canvas {

// What choosing a tool does to each bar of the option pane.
enum class BarChange : char { Keep, Expand, Collapse };
// Bars 1..5 by position ("Color", "Pen", "ERASER", "FONTS", "Size").
using BarChanges = std::array<BarChange, 5>;

// The bars of tool `code` (1..11) as its choice leaves them; every bar
// kept for any other code. The eraser bar is open only with Erase.
BarChanges ToolBarChanges(int code);
void ApplyBarChanges(const BarChanges& changes);

}  // namespace canvas
