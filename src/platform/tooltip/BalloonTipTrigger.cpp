/*
 * Turns the tool's events into calls of ShowTip and HideTip, timed by two single-shot timers.
 * Entering the tool starts the delay, DelayEnded shows the tip and starts the visible time, and
 * the end of that time hides it. A time-out or a press sets spent_, which holds a resting tip back
 * until Leave clears it.
 */
#include "platform/tooltip/BalloonTipTrigger.h"

#include <QEvent>

namespace platform {

BalloonTipTrigger::BalloonTipTrigger(QWidget& tool, bool onDemand, int delayMs, int visibleMs)
    : QObject(&tool), tool_(&tool), onDemand_(onDemand), delayMs_(delayMs), visibleMs_(visibleMs) {
    // Precise timers never fire early: the tip is not up before its delay
    // has passed and not down before its time is over.
    for (QTimer* timer : {&delay_, &visible_}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(&delay_, &QTimer::timeout, this, &BalloonTipTrigger::DelayEnded);
    connect(&visible_, &QTimer::timeout, this, [this] {
        spent_ = true;
        if (HideTip) HideTip();
    });
    tool.installEventFilter(this);
}

void BalloonTipTrigger::Shown() {
    visible_.stop();
    // Starting a running timer begins it again, so a repeated Shown() gives the tip its full time.
    if (visibleMs_ > 0) visible_.start(visibleMs_);
}

void BalloonTipTrigger::Cancel() {
    delay_.stop();
    visible_.stop();
    if (HideTip) HideTip();
}

void BalloonTipTrigger::DelayEnded() {
    if (!tool_ || !tool_->isVisible()) return;
    if (ShowTip) ShowTip();
    Shown();
}

bool BalloonTipTrigger::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tool_) return false;
    switch (event->type()) {
    case QEvent::Enter:
        // A tip the owner has put up through Shown() is left where it is while its visible time
        // runs.
        if (onDemand_ || spent_ || visible_.isActive()) break;
        if (delayMs_ > 0)
            delay_.start(delayMs_);
        else
            DelayEnded();
        break;
    case QEvent::Leave:
        spent_ = false;
        if (!onDemand_) Cancel();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        if (onDemand_) break;
        spent_ = true;
        Cancel();
        break;
    case QEvent::Hide:
    case QEvent::Close:
        Cancel();
        break;
    default: break;
    }
    // The filter just watches: the tool still gets the event.
    return false;
}

}  // namespace platform
