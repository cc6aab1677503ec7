#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace platform {

// When a tool's tip shows and hides.
// Resting tip: the pointer entering the tool starts the delay; when it
// ends the tip shows, and after the visible time it hides and stays down
// until the pointer has left the tool. Leaving the tool, pressing a
// button or a key on it, or the tool going away hides the tip at once.
// Tip on demand: the tool's pointer moves do nothing; Shown() (the owner
// has shown the tip) starts the visible time, at whose end the tip hides.
// A visible time of 0 or less keeps the tip up until something else hides it.
class BalloonTipTrigger : public QObject {
    Q_OBJECT
public:
    BalloonTipTrigger(QWidget& tool, bool onDemand, int delayMs, int visibleMs);

    std::function<void()> ShowTip;
    std::function<void()> HideTip;

    void Shown();
    // Hides the tip and stops both timers.
    void Cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DelayEnded();

    QPointer<QWidget> tool_;
    bool onDemand_;
    int delayMs_;
    int visibleMs_;
    QTimer delay_;
    QTimer visible_;
    bool spent_ = false;  // shown and timed out since the pointer came in
};

}  // namespace platform
