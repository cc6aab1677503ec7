#pragma once
#include "platform/runtime/WaitingWork.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace testing_support {

// How the user presses the please-wait window's Cancel.
enum class CancelBy {
    Pointer,  // a click of the pointer on the button
    Escape,   // the Escape key
    CloseBox, // the main window's close box (through the window manager; on X only)
    WindowDestroyed, // the please-wait window destroyed by another program (xdotool windowclose; on X only)
};

// Presses the please-wait window's Cancel as the user would, through the
// window system (UserInput.h), a moment after the work numbered `wait`
// (from 1: each query and each connection's opening is one) has put it up.
// Before that it clicks `other` (a button of another window), which the
// modal please-wait window keeps from the program. Installed over the
// program's wait window for its lifetime.
class CancelPress : public platform::WaitWindow {
public:
    explicit CancelPress(int wait, CancelBy by = CancelBy::Pointer, QWidget* other = nullptr);
    ~CancelPress() override;

    void WorkBegun() override;
    void WorkEnded() override;

    // Presses only once `ready` holds (looked at every 50 ms), not before
    // the moment above.
    void PressWhen(std::function<bool()> ready) { ready_ = std::move(ready); }
    // Presses at once, from wherever the program is (a step of its own on
    // the window thread, say), when the please-wait window of the work is
    // up with its Cancel; nothing otherwise (Pressed() then stays false).
    void PressNow();
    // Runs `step` just as the pressed work has given control back.
    void OnControlBack(std::function<void()> step) { controlBack_ = std::move(step); }

    bool Pressed() const { return pressed_; }
    // Milliseconds from the press (once the window system has it) until the
    // pressed work gave control back; -1 before that.
    qint64 PressToControlMs() const { return pressToControl_; }
    // Milliseconds since the press reached the window system; -1 before it.
    qint64 MsSincePress() const { return pressed_ && sincePress_.isValid() ? sincePress_.elapsed() : -1; }
    // The process's resident memory in bytes just before the press.
    qint64 ResidentBeforePress() const { return residentBeforePress_; }

private:
    void pressWhenReady();
    void press();

    platform::WaitWindow* program_;
    int wait_;
    CancelBy by_;
    int begun_ = 0;
    QPointer<QWidget> other_;
    std::function<bool()> ready_;
    std::function<void()> controlBack_;
    bool ended_ = false;  // the work to press for has ended
    QElapsedTimer sinceBegun_;
    QObject timers_;      // the press's timers go with the press
    bool pressed_ = false;
    QElapsedTimer sincePress_;
    qint64 pressToControl_ = -1;
    qint64 residentBeforePress_ = 0;
};

// The process's resident memory now, in bytes (/proc/self/statm).
qint64 ResidentBytes();

}  // namespace testing_support
