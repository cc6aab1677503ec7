#include "support/DesktopDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {

QString servicesFolder() {
    const QString dir = qEnvironmentVariable("ZV_TEST_SERVICES_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/zentrova-test-services") : dir;
}

bool pointed = false;

// The program's own connection to the X server; none off X11.
xcb_connection_t* xConnection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

QString ServicesDisplay() {
    QFile file(QDir(servicesFolder()).filePath(QStringLiteral("display")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString display = QString::fromLocal8Bit(file.readLine()).trimmed();
    if (!display.startsWith(QLatin1Char(':'))) return {};
    // The server's own socket: a display file left behind by a stopped
    // server points at nothing.
    const QFileInfo socket(QStringLiteral("/tmp/.X11-unix/X") + display.mid(1));
    return socket.exists() ? display : QString();
}

void PointAtServicesDisplayWhenAsked() {
    if (qgetenv("ZV_TEST_DESKTOP") != "1") return;
    const QString display = ServicesDisplay();
    if (display.isEmpty()) return;
    qputenv("DISPLAY", display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    pointed = true;
}

bool OnServicesDisplay(QString* why) {
    if (pointed && QGuiApplication::platformName() == QLatin1String("xcb")) return true;
    *why = QStringLiteral("no X server with a window manager was started in %1 (scripts/test-services.sh start)")
               .arg(servicesFolder());
    return false;
}

void Settle(int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

bool SettleUntil(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

bool AskWindowManagerToClose(QWidget& window) {
    xcb_connection_t* connection = xConnection();
    if (!connection || !window.window()->windowHandle()) return false;
    const char name[] = "_NET_CLOSE_WINDOW";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom) return false;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(window.window()->winId());
    request.type = atom->atom;
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = 2;  // from a pager or taskbar: a user's direct action
    std::free(atom);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    return true;
}

bool ViewableOnX(QWidget& window) {
    xcb_connection_t* connection = xConnection();
    if (!connection || !window.window()->windowHandle()) return false;
    const auto id = static_cast<xcb_window_t>(window.window()->winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    if (!attributes) return false;
    const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

}  // namespace testing_support
