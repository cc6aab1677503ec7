#pragma once
#include <QtCore/qnamespace.h>
#include <functional>

class QMouseEvent;

namespace platform {

// Mouse buttons and shift state as the program's mouse handlers take them.
enum MouseButtonValue : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftValue : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The one shape of a control's mouse handler (picture box, picture button,
// image, chart): the button (for a move, the buttons held), the shift
// state, and the pointer in the control's own scale: a picture box's scale
// mode, twips for the others.
using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

// The buttons and the keyboard modifiers as handler values.
int ButtonValueOf(Qt::MouseButtons buttons);
int ShiftValueOf(Qt::KeyboardModifiers modifiers);

// Tells the handler, when there is one, of the event: the button value
// given, the event's shift state and the point (x, y) in the control's scale.
void TellMouse(const MouseHandler& handler, int button, const QMouseEvent& event, double x, double y);
// The same with the point in twips from the control's top-left corner.
void TellMouseInTwips(const MouseHandler& handler, int button, const QMouseEvent& event);

}  // namespace platform
