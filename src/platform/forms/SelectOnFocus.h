#pragma once

class QLineEdit;

namespace platform {

// A box that opens holding a hint or a preset the user is meant to type
// over: when the user moves into it (Tab, Backtab, a shortcut, the program
// putting the focus there) its whole text is selected, so that the first
// key typed replaces it; and so the first time it has the focus after its
// window is shown, when its window becomes active with it. A focus that
// only comes back to it keeps what the user typed and where the caret
// stood: its window made active again (another window was, meanwhile) or
// a popup closed over it (its own context menu, a list). A click that
// gives it the focus places the caret where it was clicked, as usual, so
// that a window's own click rules for the box keep their meaning.
void SelectTextOnFocus(QLineEdit& box);

}  // namespace platform
