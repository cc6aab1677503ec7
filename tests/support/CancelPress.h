#pragma once
#include "platform/runtime/WaitingWork.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

namespace testing_support {

// Presses the please-wait window's Cancel with the mouse, as the user
// would, a moment after the work numbered `wait` (from 1: each query and
// each connection's opening is one) has put it up. Before that it presses
// `other` (a button of another window), which the waiting program must not
// take. Installed over the program's wait window for its lifetime.
class CancelPress : public platform::WaitWindow {
public:
    explicit CancelPress(int wait, QWidget* other = nullptr);
    ~CancelPress() override;

    void WorkBegun() override;
    void WorkEnded() override;
    bool TakesInput(const QObject* target) const override;

    bool Pressed() const { return pressed_; }
    // Milliseconds since Cancel was pressed (once it was).
    qint64 SincePressMs() const { return sincePress_.elapsed(); }

private:
    void press();

    platform::WaitWindow* program_;
    int wait_;
    int begun_ = 0;
    QPointer<QWidget> other_;
    bool pressed_ = false;
    QElapsedTimer sincePress_;
};

// A mouse click (press and release) in the middle of the widget.
void ClickWithMouse(QWidget& widget);

}  // namespace testing_support
