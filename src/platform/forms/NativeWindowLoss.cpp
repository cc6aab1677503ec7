/*
 * Filters the application's native events for X11 destroy notices and runs the callback when the
 * destroyed id is the one the widget holds at that moment. Without an X connection no filter is
 * installed.
 */
#include "platform/forms/NativeWindowLoss.h"

#include "platform/forms/XConnection.h"

#include <QCoreApplication>

namespace platform {

NativeWindowLossWatch::NativeWindowLossWatch(QWidget& window, std::function<void()> lost)
    : window_(&window), lost_(std::move(lost)) {
    if (!XConnection()) return;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

NativeWindowLossWatch::~NativeWindowLossWatch() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool NativeWindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !window_ || !window_->testAttribute(Qt::WA_WState_Created))
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
    // internalWinId() only reads the id, where winId() could create a native window; the created
    // check above ensures there is one to compare.
    if (destroyed->window == static_cast<xcb_window_t>(window_->internalWinId())) lost_();
    return false;  // Qt goes on to forget the window as ever
}

}  // namespace platform
