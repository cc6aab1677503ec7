#pragma once
#include <QAbstractNativeEventFilter>
#include <functional>

namespace platform {

// Watches, for as long as it lives, the window system's requests to close
// one of the program's windows (its close box, Alt+F4), and calls
// `requested` for each before Qt handles it: Qt drops, unseen, a request
// for a window that a modal window keeps from input. Sees nothing on a
// window system other than X11.
class CloseRequestWatch : public QAbstractNativeEventFilter {
public:
    explicit CloseRequestWatch(std::function<void()> requested);
    ~CloseRequestWatch() override;
    CloseRequestWatch(const CloseRequestWatch&) = delete;
    CloseRequestWatch& operator=(const CloseRequestWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> requested_;
    unsigned protocols_ = 0;    // the X atoms WM_PROTOCOLS and WM_DELETE_WINDOW;
    unsigned deleteWindow_ = 0; // none off X11
};

}  // namespace platform
