/*
 * Runs the callback for each X11 client message that asks one of the windows to close, by
 * filtering the application's native events. The constructor resolves the two atoms the filter
 * compares with; without an X connection it returns before installing anything.
 */
#include "platform/forms/CloseRequests.h"

#include "platform/forms/XConnection.h"

#include <QCoreApplication>

namespace platform {

CloseRequestWatch::CloseRequestWatch(std::function<void()> requested) : requested_(std::move(requested)) {
    xcb_connection_t* connection = XConnection();
    if (!connection) return;
    protocols_ = XAtom(connection, "WM_PROTOCOLS");
    deleteWindow_ = XAtom(connection, "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CloseRequestWatch::~CloseRequestWatch() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool CloseRequestWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || deleteWindow_ == XCB_ATOM_NONE) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client: a type of 161 masks to 33, the client
    // message, so such requests are recognised too.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (client->format == 32 && client->type == protocols_ && client->data.data32[0] == deleteWindow_)
        requested_();
    return false;  // Qt goes on as ever: it closes a window that takes input
}

}  // namespace platform
