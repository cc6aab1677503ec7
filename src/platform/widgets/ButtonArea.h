#pragma once
class QAbstractButton;
class QWidget;

namespace platform {

// Makes `area`, a panel holding `button` and its caption, one target with
// the button: a left press anywhere on the panel holds the button down
// (its pressed look), a release over the panel clicks it, and the panel
// shows the button's pointer. The panel's other controls (caption, frame)
// let the mouse through to it.
void MakeButtonArea(QWidget& area, QAbstractButton& button);

}  // namespace platform
