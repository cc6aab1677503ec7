#pragma once
#include <QObject>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace canvas {

// Tool codes, the palette's button indexes.
enum Tool : int {
    kToolPointer = 1, kToolMove, kToolDrawText, kToolInsertImage, kToolFreeHand, kToolErase,
    kToolDrawLine, kToolDrawArrow, kToolDrawEllipse, kToolDrawRectangle, kToolFillColor,
};

// The canvas's tool and selection state in one place: which tool is chosen,
// the page's modes for it, what is selected and what floats over the page.
// It keeps its values for the whole run, also while the canvas windows are
// unloaded and loaded again (a new page window starts with nothing floating
// and nothing selected). The tool choice and the Pointer's selection are
// announced; the Edit and context menus' selection items follow the
// announcement (canvas/SelectionMenus.h).
class ToolSelectionState : public QObject {
    Q_OBJECT
public:
    // The chosen tool; none until the palette chooses one.
    std::optional<Tool> CurrentTool() const { return currentTool_; }
    void ChooseTool(Tool tool);

    // An area was dragged out with the Pointer.
    bool SelectionMade() const { return selectionMade_; }
    // The Pointer dragged out a new selection, or Esc dropped it: announced
    // (selectionChanged), so the selection's menu items follow. A new
    // selection also ends a pending whole-page Copy's hold on Cut.
    void SetSelectionMade(bool made);
    // The selection forgotten without an announcement: a tool chosen
    // leaves the menus as they are.
    void ForgetSelection() { selectionMade_ = false; }

    bool mouseEnabled = false;    // the page's mouse events reach the tools
    bool pointerMode = false;     // the Pointer tool is active
    bool textToolActive = false;  // Draw Text was chosen: the palette colours the text too
    bool textPending = false;     // a text floats
    bool selectAll = false;       // a select-all is pending
    // A whole-page Copy was made: the next Cut takes the whole page too,
    // until a new selection is dragged out or Esc is pressed on the page.
    bool copiedAll = false;
    bool flipFloating = false;    // a selection floats after a menu flip
    bool oClick = false;          // the context menu's flag of a flipped selection
    QVariant currentColor;        // drawing colour; empty counts as black
    int16_t eraserSize = 0;       // eraser square in pixels
    int32_t selOriginX = 0;       // top left of the Pointer's last selection, twips of the page
    int32_t selOriginY = 0;
    int32_t cutOriginX = 0;       // top left of the last cut area, twips of the page
    int32_t cutOriginY = 0;
    int16_t rotateDegrees = 0;

    // What floats: a chart in HoldGraph, a selection in picSel, an image in
    // picImg (the text and the flipped selection have their flags above).
    bool doneHold = false;
    bool donePaste = false;
    bool doneImg = false;

    // Nothing floats and nothing is selected: a new page window.
    void ClearFloating() {
        doneHold = donePaste = doneImg = false;
        selectionMade_ = false;
    }
    // Everything as at program start, without announcements.
    void Clear();

signals:
    void toolChosen(canvas::Tool tool);
    void selectionChanged(bool made);

private:
    std::optional<Tool> currentTool_;
    bool selectionMade_ = false;
};

// The one state of the run.
ToolSelectionState& ToolState();

}  // namespace canvas
