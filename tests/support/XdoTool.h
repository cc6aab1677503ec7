#pragma once
#include <QPoint>
#include <QStringList>
#include <functional>

// Input as a person gives it, for the tests on the test services' X server
// (support/DesktopDisplay.h): the pointer and the keys through the X server
// (xdotool), the program answering what the window system sends meanwhile.
namespace testing_support {

// Lets the program answer what the window system sends for `ms`.
void Settle(int ms = 300);

// Waits, answering the window system, until `done` holds or `ms` passed.
bool SettleUntil(const std::function<bool()>& done, int ms = 5000);

// One xdotool command through the X server, the program answering meanwhile.
void Xdotool(const QStringList& arguments);

// xdotool's arguments that move the pointer to a point on the screen.
QStringList At(const QPoint& global);

}  // namespace testing_support
