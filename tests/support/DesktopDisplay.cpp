/*
 * Moves a test program onto the X display of the test services, and asks that X server directly
 * what it holds for a window. PointAtServicesDisplayWhenAsked changes the environment before the
 * application exists, because Qt picks its platform then; OnServicesDisplay later tells whether
 * that took effect. The window questions go over the program's own X connection as a request and a
 * reply, and a missing connection, window or reply gives an empty or false answer. Settle and
 * SettleUntil keep the program's events running while the window manager does its part.
 */
#include "support/DesktopDisplay.h"

#include "platform/forms/XConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QPoint>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace testing_support {

namespace {

QString servicesFolder() {
    const QString dir = qEnvironmentVariable("ZV_TEST_SERVICES_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/zentrova-test-services") : dir;
}

// Set once the environment names the services' display; nothing clears it.
bool pointed = false;

}  // namespace

QString ServicesDisplay() {
    QFile file(QDir(servicesFolder()).filePath(QStringLiteral("display")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The line break goes, so ":99\n" becomes ":99"; anything without the leading colon is
    // refused.
    const QString display = QString::fromLocal8Bit(file.readLine()).trimmed();
    if (!display.startsWith(QLatin1Char(':'))) return {};
    // The folder's own server, still running: a display file left behind by
    // a stopped server names a number that another folder's server may
    // have taken since, and the tests would then put their windows among
    // another run's, each stealing the other's focus and clicks.
    QFile pid(QDir(servicesFolder()).filePath(QStringLiteral("x/xvfb.pid")));
    if (!pid.open(QIODevice::ReadOnly)) return {};
    // The process number may have passed to another program since, so the command line behind it
    // must still name Xvfb.
    QFile command(QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(pid.readAll().trimmed())));
    if (!command.open(QIODevice::ReadOnly) || !command.readAll().contains("Xvfb")) return {};
    // Display ":99" has its socket at /tmp/.X11-unix/X99.
    const QFileInfo socket(QStringLiteral("/tmp/.X11-unix/X") + display.mid(1));
    return socket.exists() ? display : QString();
}

void PointAtServicesDisplayWhenAsked() {
    if (qgetenv("ZV_TEST_DESKTOP") != "1") return;
    const QString display = ServicesDisplay();
    // Without a display the environment stays as it was; the tests then learn of it from
    // OnServicesDisplay.
    if (display.isEmpty()) return;
    qputenv("DISPLAY", display.toLocal8Bit());
    // DISPLAY alone is not enough: a run set to another platform, such as offscreen, would never
    // connect to the server.
    qputenv("QT_QPA_PLATFORM", "xcb");
    pointed = true;
}

bool OnServicesDisplay(QString* why) {
    // Both must hold: the environment was changed in time, and Qt did start on X. `why` is written
    // only when the answer is false.
    if (pointed && QGuiApplication::platformName() == QLatin1String("xcb")) return true;
    *why = QStringLiteral("no X server with a window manager was started in %1 (scripts/test-services.sh start)")
               .arg(servicesFolder());
    return false;
}

// Takes the whole time even when no events come; SettleUntil ends as soon as its condition holds.
void Settle(int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // A short rest, so that an empty event queue does not keep the processor busy.
        QThread::msleep(5);
    }
}

bool SettleUntil(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    // The condition is asked before the time is looked at, so one that already holds succeeds even
    // with 0 ms, and it gets a last chance after the final round of events. It is called many
    // times, so it should be cheap.
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// True means that the request was sent, not that the window has closed: the answer comes later,
// through the event loop.
bool AskWindowManagerToClose(QWidget& window) {
    xcb_connection_t* connection = platform::XConnection();
    // The handle is checked before winId() is called, since winId() would create a native window
    // for a widget that has none yet.
    if (!connection || !window.window()->windowHandle()) return false;
    const xcb_atom_t close = platform::XAtom(connection, "_NET_CLOSE_WINDOW");
    if (close == XCB_ATOM_NONE) return false;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(window.window()->winId());
    request.type = close;
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = 2;  // from a pager or taskbar: a user's direct action
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // The message goes to the root window with these two masks because the window manager listens
    // there; sent to the window itself, it would not reach the manager.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    // xcb gathers requests in a buffer; without the flush this one could still be waiting there
    // while the test waits for its effect.
    xcb_flush(connection);
    return true;
}

bool ViewableOnX(QWidget& window) {
    xcb_connection_t* connection = platform::XConnection();
    if (!connection || !window.window()->windowHandle()) return false;
    const auto id = static_cast<xcb_window_t>(window.window()->winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    if (!attributes) return false;
    // A mapped window under an unmapped ancestor is reported as unviewable, so this one state
    // covers the ancestors too.
    const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    // The caller owns a reply from xcb and must free it; here its value is copied out first.
    std::free(attributes);
    return viewable;
}

namespace {

// The child of the screen's root that holds `window` (the frame the window
// manager made around it, or the window itself); none when it is gone.
xcb_window_t topLevelOf(xcb_connection_t* connection, xcb_window_t window) {
    // Climbs one parent at a time. A client 7 inside a frame 4 on the root 1 has parent 4, so the
    // search goes on from 4, whose parent is the root, and 4 is returned.
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree) return XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE) return window;
        window = parent;
    }
}

}  // namespace

bool ShownAtOnX(QWidget& window, QPoint global) {
    xcb_connection_t* connection = platform::XConnection();
    if (!connection || !window.window()->windowHandle() || !ViewableOnX(window)) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // From root to root the point itself does not change; the call is made for the reply's
    // `child`, the root's child that contains the point.
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, root, root, static_cast<int16_t>(global.x()), static_cast<int16_t>(global.y())),
        nullptr);
    if (!at) return false;
    const xcb_window_t there = at->child;  // the topmost window of the screen at the point
    std::free(at);
    // The frame, not the client, is the root's child once the manager has wrapped the window, so
    // the top levels are compared. A point on the window's own title bar therefore counts as the
    // window.
    return there != XCB_WINDOW_NONE &&
           there == topLevelOf(connection, static_cast<xcb_window_t>(window.window()->winId()));
}

namespace {

// The X window of the widget's window; none off the services' display.
xcb_window_t xWindowOf(QWidget& window) {
    if (!platform::XConnection() || !window.window()->windowHandle()) return XCB_WINDOW_NONE;
    return static_cast<xcb_window_t>(window.window()->winId());
}

// The 32-bit values of a window's property, as the X server holds them.
std::vector<uint32_t> propertyValues(xcb_window_t window, const char* name) {
    xcb_connection_t* connection = platform::XConnection();
    const xcb_atom_t property = platform::XAtom(connection, name);
    if (property == XCB_ATOM_NONE) return {};
    // The length is counted in 32-bit units: at most 64 values are read, from the start.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    if (!reply) return {};
    std::vector<uint32_t> values;
    // A property the window does not have comes back with format 0, and gives no values.
    if (reply->format == 32) {
        const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes: 16 bytes are 4 values.
        values.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

}  // namespace

QStringList WindowStatesOnX(QWidget& window) {
    const xcb_window_t id = xWindowOf(window);
    if (id == XCB_WINDOW_NONE) return {};
    xcb_connection_t* connection = platform::XConnection();
    QStringList names;
    for (const uint32_t atom : propertyValues(id, "_NET_WM_STATE")) {
        xcb_get_atom_name_reply_t* name =
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
        if (!name) continue;
        // The name has no closing zero, so its length must be passed along.
        names << QString::fromLatin1(xcb_get_atom_name_name(name), xcb_get_atom_name_name_length(name));
        std::free(name);
    }
    return names;
}

std::optional<WindowOnX> PlaceOnX(QWidget& window) {
    const xcb_window_t id = xWindowOf(window);
    if (id == XCB_WINDOW_NONE) return std::nullopt;
    xcb_connection_t* connection = platform::XConnection();
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!geometry) return std::nullopt;
    const xcb_window_t root = geometry->root;
    WindowOnX place;
    // Only the size is taken from the geometry: its position is relative to the parent, which may
    // be the manager's frame.
    place.client.setSize(QSize(geometry->width, geometry->height));
    std::free(geometry);
    // Where the client stands on the screen, inside whatever frame the
    // manager put around it.
    xcb_translate_coordinates_reply_t* onRoot = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
    if (!onRoot) return std::nullopt;
    place.client.moveTopLeft(QPoint(onRoot->dst_x, onRoot->dst_y));
    std::free(onRoot);
    const std::vector<uint32_t> extents = propertyValues(id, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
    // A client of 400 x 300 at (100, 80) with extents 1, 1, 20, 1 has a frame of 402 x 321 at (99,
    // 60). Without the four values the frame is taken to be the client.
    place.frame = extents.size() == 4
                      ? place.client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]))
                      : place.client;
    return place;
}

}  // namespace testing_support
