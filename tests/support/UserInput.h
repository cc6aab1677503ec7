#pragma once
// Input that enters where a user's does. On the test services' X server
// (DesktopDisplay.h) it goes through the X server itself (xdotool, XTEST);
// elsewhere through the window's QWindow (QTest), whose events take the
// window system's own path into the program: the window that is under the
// pointer or has the keyboard focus takes them, and a window that a modal
// window blocks does not. Never straight to the widget meant.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <Qt>

class QWidget;

namespace testing_support {

// Whether input goes through the X server.
bool InputThroughX();

// One xdotool command through the X server; returns once the tool has
// sent its events (the program handles them at its next look at its
// events). False, with the reason in `why`, when it could not be run.
bool RunXdotool(const QStringList& arguments, QString* why = nullptr);

// One xdotool command through the X server, the program answering what
// the window system sends while the tool runs and for a moment after.
void Xdotool(const QStringList& arguments);

// xdotool's arguments that move the pointer to a point on the screen.
QStringList At(const QPoint& global);

// Each of these returns once the program has answered the input (through
// the X server: a moment after it was sent).

// A left click (press and release) at the widget's middle, or at `at` in
// the widget's own pixels.
void ClickWithMouse(QWidget& widget);
void ClickWithMouse(QWidget& widget, QPoint at);

// The left button pressed, the pointer moved (the button held when it was
// pressed), or the button released, at `at` in the widget's own pixels.
void MousePress(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void MouseMove(QWidget& widget, QPoint at);
void MouseRelease(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A left double click at `at`: press, release, press, release, close
// enough together that the window system reads a double click.
void DoubleClickWithMouse(QWidget& widget, QPoint at);

// The wheel turned `notches` notches at `at` (positive: away from the
// user, which scrolls up), with the modifier keys held.
void TurnWheel(QWidget& widget, QPoint at, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A key typed into the widget: the widget is given the keyboard focus in
// its window (as a click on it or Tab would) and the key pressed there.
void TypeKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Text typed into the widget, a key a character (it is given the focus).
void TypeText(QWidget& widget, const QString& text);

// A key pressed and released in `window` (the window that has, or is to
// have, the keyboard focus): the widget focused there takes it.
void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace testing_support
