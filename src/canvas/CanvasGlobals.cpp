/*
 * Puts the canvas's run-long page, tool and selection variables back to zero, false or empty, and
 * drops the menu states a suspension kept without switching an item.
 */
#include "canvas/CanvasGlobals.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasMenus.h"

namespace canvas {

void ClearCanvasState() {
    gCurrentTool = QVariant();
    gCanvasMouseEnabled = gPointerMode = gTextToolActive = gTextPending = gSelectAll = gFlipFloating = oClick = false;
    copiedAll = false;
    gCurrentColor = QVariant();
    gEraserSize = 0;
    gSelOriginX = gSelOriginY = gCutOriginX = gCutOriginY = 0;
    gRotateDegrees = 0;
    gCanvasWidthWhole = gCanvasHeightWhole = 0;
    AreaSel::SelectionRect = {};
    ForgetCanvasItemsSuspension();
}

}  // namespace canvas
