#pragma once
#include "support/MissingService.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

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

// A test's opening on that display: the test stops here (failed under CI,
// skipped elsewhere) when the program is not on it.
#define ZV_NEEDS_SERVICES_DISPLAY()                                                                  \
    do {                                                                                             \
        QString displayMissing;                                                                      \
        if (!testing_support::OnServicesDisplay(&displayMissing))                                    \
            ZV_SERVICE_MISSING(displayMissing.toStdString());                                        \
    } while (0)

// Called by the test programs' main before the application is made.
void PointAtServicesDisplayWhenAsked();

// Lets the program answer what the window system sends for `ms`.
void Settle(int ms = 300);
// Waits, answering the window system, until `done` holds or `ms` passed.
bool SettleUntil(const std::function<bool()>& done, int ms = 5000);

// Asks the window manager to close the window, as its close box does
// (_NET_CLOSE_WINDOW: the manager sends the program WM_DELETE_WINDOW).
// False off the services' display.
bool AskWindowManagerToClose(QWidget& window);

// Whether the X server has the window on the screen (mapped, and all its
// ancestors too), whatever the program believes. False off the services'
// display.
bool ViewableOnX(QWidget& window);

// Whether the X server shows the window at that point of the screen: no
// other window stands over it there (where a person sees it, and where a
// click goes). False off the services' display.
bool ShownAtOnX(QWidget& window, QPoint global);

// The names of the states the window system holds for the window
// (_NET_WM_STATE: _NET_WM_STATE_MAXIMIZED_VERT, ...), as a pager or xprop
// reads them. Empty off the services' display.
QStringList WindowStatesOnX(QWidget& window);

// Where the X server has the window on the screen: its client area, and
// its frame with the title bar the manager drew (the client grown by
// _NET_FRAME_EXTENTS). None off the services' display.
struct WindowOnX {
    QRect client;
    QRect frame;
};
std::optional<WindowOnX> PlaceOnX(QWidget& window);

}  // namespace testing_support

