#pragma once
#include "canvas/PictureTurns.h"

namespace canvas {

class CanvasPage;

// Edit > Flip Horizontal / "Flip Vertcal" and the context menu's flips. The
// first flip of a Pointer selection cuts the area (white on the page) and
// floats its picture mirrored over the cut area's top-left corner, with its
// outline and the Done/Cancel bar; later flips, of either kind, mirror the
// floating picture again. The page's mouse stays off while it floats.
// Outside the Pointer's mode, with nothing flipped floating, it does nothing.
void FlipSelection(CanvasPage& canvas, MirrorAxis axis);

}  // namespace canvas
