/*
 * Turns Qt mouse events into the plain numbers the handlers take. Buttons and modifiers each
 * become a sum of bit flags, and TellMouseInTwips converts the point before passing it to
 * TellMouse, which skips an unset handler.
 */
#include "platform/widgets/MouseHandler.h"

#include "platform/geometry/Units.h"

#include <QMouseEvent>

namespace platform {

// Left and right held together give 1 | 2 = 3; a button other than these three adds nothing, so
// its press is told as 0.
int ButtonValueOf(Qt::MouseButtons buttons) {
    int value = 0;
    if (buttons & Qt::LeftButton) value |= vbLeftButton;
    if (buttons & Qt::RightButton) value |= vbRightButton;
    if (buttons & Qt::MiddleButton) value |= vbMiddleButton;
    return value;
}

int ShiftValueOf(Qt::KeyboardModifiers modifiers) {
    int value = 0;
    if (modifiers & Qt::ShiftModifier) value |= vbShiftMask;
    if (modifiers & Qt::ControlModifier) value |= vbCtrlMask;
    if (modifiers & Qt::AltModifier) value |= vbAltMask;
    return value;
}

void TellMouse(const MouseHandler& handler, int button, const QMouseEvent& event, double x, double y) {
    if (handler) handler(button, ShiftValueOf(event.modifiers()), x, y);
}

void TellMouseInTwips(const MouseHandler& handler, int button, const QMouseEvent& event) {
    TellMouse(handler, button, event, units::PixelsToTwipsExact(event.position().x()),
              units::PixelsToTwipsExact(event.position().y()));
}

}  // namespace platform
