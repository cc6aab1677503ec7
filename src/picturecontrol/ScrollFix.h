#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace lumivex {

// Keeps the colours of one window's scroll bars out of its host's hands.
// A scroll bar takes its colours from the window that parents it, which
// takes them from the host; once the window is hooked, every scroll bar it
// parents (now or later) paints with the application's own scroll-bar
// colours, whatever colours the host gives the window. Everything else the
// window receives passes unchanged. Unhooking gives the bars back to the
// window's colours.
//
// Each control keeps its own record, so several controls on one thread
// hook and unhook their own windows.
class ScrollFix : public QObject {
    Q_OBJECT
public:
    // The window to hook; recorded by the control before HookWindow.
    QPointer<QWidget> hWndHooked;

    // Hooks hWndHooked; nothing when no window is recorded or it is already hooked.
    void HookWindow();
    // Unhooks the hooked window; nothing when none is hooked.
    void UnhookWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> hooked_;
};

}  // namespace lumivex
