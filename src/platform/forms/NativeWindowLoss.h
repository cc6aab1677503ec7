#pragma once
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace platform {

// Watches, for as long as it lives, whether another program destroys the
// window system's window of `window` (XDestroyWindow on its id), and calls
// `lost` when it does. Qt takes such a loss for the window being unmapped
// and goes on holding the widget shown: a modal window lost that way would
// keep the program from every input. A window the program destroys itself
// (its native window made anew) is not this window's loss: the widget no
// longer has that id when the window system tells of it. Sees nothing on
// a window system other than X11.
class NativeWindowLossWatch : public QAbstractNativeEventFilter {
public:
    NativeWindowLossWatch(QWidget& window, std::function<void()> lost);
    ~NativeWindowLossWatch() override;
    NativeWindowLossWatch(const NativeWindowLossWatch&) = delete;
    NativeWindowLossWatch& operator=(const NativeWindowLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
    std::function<void()> lost_;
};

}  // namespace platform
