#include "platform/forms/WindowManager.h"

#include "platform/forms/XConnection.h"

#include <QGuiApplication>

#include <cstdlib>
#include <optional>

namespace platform {

namespace {

// The window that a window's property of type WINDOW names; none when it
// has no such property.
std::optional<xcb_window_t> namedWindow(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply) return std::nullopt;
    std::optional<xcb_window_t> named;
    if (reply->type == XCB_ATOM_WINDOW && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return named;
}

bool managerOnX(xcb_connection_t* connection) {
    // A server that has never heard the name has never had a manager
    // announce itself.
    const xcb_atom_t check = XAtom(connection, "_NET_SUPPORTING_WM_CHECK", true);
    if (check == XCB_ATOM_NONE) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return false;
    const std::optional<xcb_window_t> child = namedWindow(connection, screen->root, check);
    // A manager that ended leaves the root's property behind, naming a
    // window that is gone or no longer names itself.
    return child && namedWindow(connection, *child, check) == child;
}

}  // namespace

bool WindowManagerRuns() {
    if (xcb_connection_t* connection = XConnection()) return managerOnX(connection);
    // The offscreen and minimal platforms manage no windows; any other
    // window system does it itself.
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace platform
