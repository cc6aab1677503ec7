#pragma once
#include <QString>
#include <cstdint>

class QLabel;
class QWidget;
namespace platform {
class PictureBox;
class PictureSurface;
class Shape;
}  // namespace platform

namespace canvas {

// What a canvas tool sees of the page: the drawing surface and the boxes
// that float over it, the selection outline, the tip, the Done/Cancel bar,
// the undo ring's next snapshot, the current colour and pen. The page window
// implements it; a tool never reaches the window itself, so a tool runs
// against any environment (a test's, without a window).
class CanvasToolEnvironment {
public:
    virtual ~CanvasToolEnvironment() = default;

    // The page box (cursor, modes, refresh) and its drawing surface.
    virtual platform::PictureBox& Page() = 0;
    virtual platform::PictureSurface& Surface() = 0;
    // What floats over the page: the selection, the inserted image, the
    // text; the buffer a cut or a move took the selection's area into.
    virtual platform::PictureBox& FloatingSelection() = 0;
    virtual platform::PictureBox& FloatingImage() = 0;
    virtual QLabel& FloatingText() = 0;
    virtual platform::PictureSurface& CutBuffer() = 0;
    // The dotted outline around what floats, and the select-all outline.
    virtual platform::Shape& SelectionOutline() = 0;
    virtual platform::Shape& SelectAllOutline() = 0;
    // The four corner handles around `object`.
    virtual void StickHandles(QWidget& object) = 0;
    // The Pointer's rubber band drawn where the selection rectangle is, and
    // the selection cut into the floating selection.
    virtual void DrawSelectionBand() = 0;
    virtual void CutSelection() = 0;

    // The tip line under the page.
    virtual void SetTip(const QString& text) = 0;
    // The Done/Cancel bar in place of the project buttons: something floats.
    virtual void ShowDoneBar() = 0;
    // The option pane's text panel on or off.
    virtual void EnableTextControls(bool enabled) = 0;
    // The page in the Pointer's modes.
    virtual void EnterPointerMode() = 0;
    // The chart, the image and the selection were all pressed since their
    // last Done.
    virtual bool EveryObjectPressed() const = 0;
    // A picture file chosen and shown in the floating image; false when none.
    virtual bool OpenInsertImage() = 0;
    // The floating text sized to its text.
    virtual void FitFloatingText() = 0;
    // The connected area at a point of the page in the drawing colour.
    virtual void FillArea(double x, double y) = 0;

    // The page as it stands now becomes the undo ring's newest step.
    virtual void PushUndoSnapshot() = 0;

    // The current drawing colour, the pen size and the eraser's pointer.
    virtual int32_t DrawingColour() const = 0;
    virtual int PenSize() const = 0;
    virtual int EraserCursorNo() const = 0;
};

}  // namespace canvas
