#pragma once

class QLineEdit;

namespace platform {

// A box that opens holding a hint or a preset the user is meant to type
// over: whenever it gets the focus by the keyboard or from the program (a
// window shown or made active, Tab, setFocus), its whole text is selected,
// so that the first key typed replaces it. A click that gives it the focus
// places the caret where it was clicked, as usual, so that a window's own
// click rules for the box keep their meaning.
void SelectTextOnFocus(QLineEdit& box);

}  // namespace platform
