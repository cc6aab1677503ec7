#pragma once

class QWidget;

namespace canvas {

// Takes the grab-box drag handling off a control. No control of the program
// ever has it attached (the page's floating objects and handles drag by
// themselves), so there is nothing to take off, and the canvas's teardown
// calls this for its page without effect.
inline void DetachDragFromControl(QWidget& /*control*/) {}

}  // namespace canvas
