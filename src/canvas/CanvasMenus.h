#pragma once
#include "state/MenuIds.h"

class QAction;

// Switches a main-window menu item on or off by its id.
namespace canvas {

void SetMenuItem(state::MenuId id, bool enabled);
// The main window's action for an id; null, after an error naming the id
// (an assertion in a debug build), when the host does not map it.
QAction* MenuAction(state::MenuId id);

// The canvas's own items of the Edit and View menus (the clipboard, flip,
// undo and select commands, Graph, the tool windows, the button bar and the
// ruler) act on the canvas only: while the designer stands in for it (Edit
// > Graph) they are off, and what the canvas switches meanwhile is kept for
// its return. ResumeCanvasItems gives each the state the canvas left it in;
// it does nothing when they are not suspended.
void SuspendCanvasItems();
void ResumeCanvasItems();
bool CanvasItemsSuspended();
// A fresh start of the program: nothing suspended, no item touched.
void ForgetCanvasItemsSuspension();

}  // namespace canvas
