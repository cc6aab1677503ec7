#pragma once
#include "picturecontrol/ViewEngine.h"

namespace lumivex {

// Panning the picture by dragging it: one pixel of mouse movement is one
// unit of bar value, which is one pixel of view movement, opposite to the
// mouse. Positions are measured against the viewport, not the moving view.

// Whether a press starts a pan drag: pan mode on, the left button alone,
// and a bar to move.
bool StartsPanDrag(bool panActive, int button, const ViewEngine& engine);

// One mouse move of a drag from (lastX, lastY) to (x, y). For each visible
// bar the value moves by the opposite of the movement; a value outside the
// bar's range drops that bar's step whole, without clamping.
void PanStep(ViewEngine& engine, int lastX, int lastY, int x, int y);

// A turn of the mouse wheel: `right` and `down` pixels more of the picture
// come into sight (negative: left, up) along each visible bar, the bar
// stopping at its range's end.
void WheelStep(ViewEngine& engine, int right, int down);

}  // namespace lumivex
