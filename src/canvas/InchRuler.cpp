/*
 * Rounds the page width to inches and adds three, with 0 as the least result even for a negative
 * width.
 */
#include "canvas/InchRuler.h"

#include "canvas/CanvasLayout.h"

#include <algorithm>

namespace canvas {

int RulerTileCount(double pageWidthTwips) {
    return std::max(0, RoundHalfEven(pageWidthTwips / kRulerTileTwips) + 3);
}

}  // namespace canvas
