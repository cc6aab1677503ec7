#pragma once

namespace canvas {

class CanvasPage;

// The Edit menu's and the context menu's Select All, Copy, Cut and Paste on
// the canvas page. Each Copy and Cut switches on the Paste of its own menu
// only.
namespace clipboardcmd {

enum class EditMenu { Edit, Popup };

// The red dotted outline round the page and Cut and Copy of both menus
// on; nothing is copied yet, and the page takes no tool's mouse until Copy
// or Cut ends the select-all.
void SelectAll(CanvasPage& canvas);
// The select-all's whole page, or the Pointer selection, onto the
// clipboard; the page is unchanged. After a whole-page Copy the page's
// mouse stays off until a tool is chosen.
void Copy(CanvasPage& canvas, EditMenu menu);
// As Copy, then the area (the whole page after a select-all or a
// whole-page Copy) painted white, its picture kept for a Cancel; the page's
// mouse on again. The Cut is one Undo step.
void Cut(CanvasPage& canvas, EditMenu menu);
// The clipboard's picture floating at the page's top left with its outline
// and the Done/Cancel bar, every clipboard item off. A clipboard without a
// picture (a text another program left there) floats nothing and changes
// nothing.
void Paste(CanvasPage& canvas);

// The whole page onto the clipboard, the select-all's outline hidden.
void CopyAll(CanvasPage& canvas);
// The whole page onto the clipboard and painted white.
void CutAll(CanvasPage& canvas);
// Cut, Copy, Paste and the flips of both menus, and Select All, off.
void DisableEditPop();

}  // namespace clipboardcmd
}  // namespace canvas
