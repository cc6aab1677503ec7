#include "canvas/CanvasGlobals.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasMenus.h"

namespace canvas {

void ClearCanvasState() {
    ToolState().Clear();
    gCanvasWidthWhole = gCanvasHeightWhole = 0;
    AreaSel::SelectionRect = {};
    ForgetCanvasItemsSuspension();
}

}  // namespace canvas
