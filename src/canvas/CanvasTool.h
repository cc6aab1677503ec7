#pragma once

namespace canvas {

class frmCanvas;

// A tool of the canvas page, as the palette chooses it: what it does to the
// page when it is chosen, and with the page's mouse and keys after. The page
// passes every event to the current tool (frmCanvas::SetPointer, MosDon,
// MosMov, MosUp and the page's key handler); each tool is one small file.
// Positions are in the page's scale mode at the event; buttons and shift
// state as the mouse handlers take them (platform/widgets/MouseHandler.h).
// An undoable edit pushes its snapshot through frmCanvas::SetImageBuffer.
class CanvasTool {
public:
    explicit CanvasTool(frmCanvas& page) : page_(page) {}
    virtual ~CanvasTool() = default;
    CanvasTool(const CanvasTool&) = delete;
    CanvasTool& operator=(const CanvasTool&) = delete;

    // The palette chose the tool: the page's modes, cursor and tip for it.
    virtual void Choose() = 0;
    // A button went down on the page while the page passes the mouse to the
    // tools (gCanvasMouseEnabled).
    virtual void Press(int button, int shift, double x, double y) = 0;
    // The pointer moved over the page, a button held or not, under the same
    // condition; `button` holds the buttons held.
    virtual void Move(int button, int shift, double x, double y) = 0;
    // A button came up over the page, under the same condition.
    virtual void Release(int button, int shift, double x, double y) = 0;
    // Esc pressed while the page has the keyboard focus.
    virtual void Escape() = 0;
    // Delete pressed while the page has the keyboard focus.
    virtual void Delete() = 0;

protected:
    frmCanvas& page_;
};

}  // namespace canvas
