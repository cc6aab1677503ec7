#pragma once
#include <QVariant>
#include <cstdint>

// The canvas editor's shared state. These keep their values for the whole
// run, also while the canvas windows are unloaded and loaded again.
namespace canvas {

inline QVariant gCurrentTool;            // tool code 1..11; empty until a tool is chosen
inline bool gCanvasMouseEnabled = false;  // the page's mouse events reach the tools
inline bool gPointerMode = false;        // the Pointer tool is active
inline bool gTextToolActive = false;     // Draw Text was chosen: the palette colours the text too
inline bool gTextPending = false;        // a text floats
inline bool gSelectAll = false;          // a select-all is pending
// A whole-page Copy was made: the next Cut takes the whole page too, until
// a new selection is dragged out or Esc is pressed on the page.
inline bool copiedAll = false;
inline bool gFlipFloating = false;       // a selection floats after a menu flip
inline bool oClick = false;              // the context menu's flag of a flipped selection
inline QVariant gCurrentColor;           // drawing colour; empty counts as black
inline int16_t gEraserSize = 0;          // eraser square in pixels
inline int32_t gSelOriginX = 0;
inline int32_t gSelOriginY = 0;
inline int32_t gCutOriginX = 0;          // top left of the last cut area, twips of the page
inline int32_t gCutOriginY = 0;
inline int16_t gRotateDegrees = 0;
// The page size in whole inches (halves to the even number).
inline int32_t gCanvasWidthWhole = 0;
inline int32_t gCanvasHeightWhole = 0;

// Tool codes, the palette's button indexes.
enum Tool : int {
    kToolPointer = 1, kToolMove, kToolDrawText, kToolInsertImage, kToolFreeHand, kToolErase,
    kToolDrawLine, kToolDrawArrow, kToolDrawEllipse, kToolDrawRectangle, kToolFillColor,
};

// Every variable above as at program start.
void ClearCanvasState();

}  // namespace canvas
