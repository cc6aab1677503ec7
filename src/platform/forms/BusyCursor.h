#pragma once
#include <QCursor>
#include <QGuiApplication>

namespace platform {

// While it lives, the pointer shows the program busy over every window: for
// work the user waits for inside a window of its own (a dialog's preview),
// where the please-wait window would be hidden behind that window. Nothing
// without a window system.
class BusyCursor {
public:
    BusyCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (shown_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        if (shown_) QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool shown_;
};

}  // namespace platform
