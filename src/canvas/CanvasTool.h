#pragma once
#include "canvas/CanvasToolEnvironment.h"

namespace canvas {

// A tool of the canvas page, as the palette chooses it: what it does to the
// page when it is chosen, and with the page's mouse and keys after. The page
// passes every event to the current tool (frmCanvas::SetPointer, MosDon,
// MosMov, MosUp and the page's key handler); each tool is one small file.
// Positions are in the page's scale mode at the event; buttons and shift
// state as the mouse handlers take them (platform/widgets/MouseHandler.h).
// A tool sees the page only through its environment
// (CanvasToolEnvironment); an undoable edit pushes its snapshot there.
class CanvasTool {
public:
    explicit CanvasTool(CanvasToolEnvironment& env) : env_(env) {}
    virtual ~CanvasTool() = default;
    CanvasTool(const CanvasTool&) = delete;
    CanvasTool& operator=(const CanvasTool&) = delete;

    // The palette chose the tool: the page's modes, cursor and tip for it.
    virtual void Choose() = 0;
    // The hooks below do nothing unless the tool needs them.
    // The left button went down on the page while the page passes the mouse
    // to the tools (ToolState().mouseEnabled).
    virtual void Press(int button, int shift, double x, double y) {}
    // The pointer moved over the page with the left button held since a
    // press on the page, under the same condition; `button` holds the
    // buttons held.
    virtual void Move(int button, int shift, double x, double y) {}
    // The left button came up after a press on the page, under the same
    // condition. The page then pushes an undo snapshot for every tool but
    // the Pointer.
    virtual void Release(int button, int shift, double x, double y) {}
    // Esc pressed while the page (or what floats on it) has the keyboard
    // focus; in pointer mode the Pointer takes it, whatever the tool.
    virtual void Escape() {}
    // Delete pressed, as Esc.
    virtual void Delete() {}

protected:
    CanvasToolEnvironment& env_;
};

}  // namespace canvas
