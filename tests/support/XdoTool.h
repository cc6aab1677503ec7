#pragma once
#include "support/DesktopDisplay.h"

#include <QPoint>
#include <QStringList>

// Input as a person gives it, for the tests on the test services' X server
// (support/DesktopDisplay.h): the pointer and the keys through the X server
// (xdotool), the program answering what the window system sends meanwhile.
namespace testing_support {

// One xdotool command through the X server, the program answering meanwhile.
void Xdotool(const QStringList& arguments);

// xdotool's arguments that move the pointer to a point on the screen.
QStringList At(const QPoint& global);

}  // namespace testing_support
