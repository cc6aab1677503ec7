#pragma once

namespace canvas {

class ToolSelectionState;

// The selection's items of the Edit and context menus, one pattern for each
// state: with a selection Cut, Copy and both flips on (Paste as it was);
// without one every one of them off, Paste too.
void SwitchSelectionItems(bool selected);
// The items follow every selectionChanged of the state from now on.
void FollowSelectionInMenus(ToolSelectionState& state);

}  // namespace canvas
