#pragma once
#include <cstdint>

namespace canvas {

class CanvasPage;

// The rectangle the Pointer drags out on the page, in whole twips: X1, Y1
// where the drag began, X2, Y2 where it is now. Not normalised while the
// user drags; a copy or a cut normalises it in place.
struct AreaRect {
    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;

    void Normalise();
    int32_t Width() const { return X2 - X1; }
    int32_t Height() const { return Y2 - Y1; }
};

// The selection of the page and what is done with its area.
namespace AreaSel {

inline AreaRect SelectionRect;

// The rubber band: a dotted box from (X1, Y1) to (X2, Y2) drawn inverting
// the pixels under it, on the page's screen layer while the Pointer keeps
// the page's drawing off; the draw mode stays invert.
void DrawSelectionBand(CanvasPage& canvas);
// The area (normalised first) into picSel, shown at its size, and onto the
// clipboard. The page keeps its pixels.
void CopySelection(CanvasPage& canvas);
// CopySelection, then the clipboard's picture kept in picBackUp with its
// place in the state's cutOriginX, cutOriginY for a Cancel, and the area painted
// white. No undo snapshot.
void CutSelection(CanvasPage& canvas);
// The whole page into picSel (which stays hidden) and onto the clipboard.
void CopyWholeCanvas(CanvasPage& canvas);
// CopyWholeCanvas, then the clipboard's picture kept in picBackUp and the
// page painted white. The cut origin stays as it was; no undo snapshot.
void CutWholeCanvas(CanvasPage& canvas);

}  // namespace AreaSel
}  // namespace canvas
