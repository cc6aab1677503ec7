#pragma once
#include <QString>

namespace testing_support {

// The X server with its window manager that scripts/test-display.sh starts
// (through scripts/test-services.sh) for the tests that need a real window
// system: its display (":N") read from $ZV_TEST_SERVICES_DIR/display, when
// its socket is there; empty otherwise.
QString ServicesDisplay();

// A test program whose tests need that window system (it sets
// ZV_TEST_DESKTOP=1 in its environment as it starts) is pointed at the
// display before its application starts; this says whether it was, and
// when not, `why`.
bool OnServicesDisplay(QString* why);

// Called by the test programs' main before the application is made.
void PointAtServicesDisplayWhenAsked();

}  // namespace testing_support
