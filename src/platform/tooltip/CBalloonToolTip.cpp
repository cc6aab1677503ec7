/*
 * Holds the settings of a tip and builds from them a BalloonTipWindow, which draws it, and a
 * BalloonTipTrigger, which times it. CreateToolTip joins the two by callbacks that capture this
 * object, so Destroy, also run by the destructor, deletes both before it goes. The window and
 * trigger are held by QPointer, since the tool's end can delete them first.
 */
#include "platform/tooltip/CBalloonToolTip.h"

#include "platform/tooltip/BalloonTipTrigger.h"

#include <QCursor>

namespace platform {

namespace {

// Where a resting tip points, from the pointer's hot spot: a balloon's
// stem at the pointer, a plain tip clear below the arrow.
constexpr QPoint kBalloonBelowPointer(0, 2);
constexpr QPoint kBoxBelowPointer(0, 20);

}  // namespace

CBalloonToolTip::CBalloonToolTip() = default;

CBalloonToolTip::~CBalloonToolTip() { Destroy(); }

void CBalloonToolTip::SetBackColor(ColorValue color) {
    backColor_ = color;
    if (window_) window_->SetBackColor(ColorFromValue(color));
}

void CBalloonToolTip::SetForeColor(ColorValue color) {
    foreColor_ = color;
    if (window_) window_->SetForeColor(ColorFromValue(color));
}

void CBalloonToolTip::SetTitle(const QString& title) {
    title_ = title;
    ApplyTitle();
}

void CBalloonToolTip::SetIcon(int icon) {
    icon_ = icon;
    ApplyTitle();
}

void CBalloonToolTip::ApplyTitle() {
    if (window_ && !title_.isEmpty() && icon_ != kTipIconNone) window_->SetTitle(title_, icon_);
}

void CBalloonToolTip::SetTipText(const QString& text) {
    tipText_ = text;
    if (window_) window_->SetText(text);
}

void CBalloonToolTip::CreateToolTip(QWidget* tool) {
    // The old tip goes even when the new tool is null, so a null tool simply removes it.
    Destroy();
    if (!tool) return;
    tool_ = tool;
    // Kept apart from centered_, so that a later SetCentered doesn't move the tip already made.
    madeCentred_ = centered_;

    window_ = new BalloonTipWindow(tool->window(), style_ == kTipStyleBalloon);
    if (!title_.isEmpty() || icon_ != kTipIconNone) window_->SetTitle(title_, icon_);
    window_->SetText(tipText_);
    if (foreColor_ != 0) window_->SetForeColor(ColorFromValue(foreColor_));
    if (backColor_ != 0) window_->SetBackColor(ColorFromValue(backColor_));
    // The tip goes with its tool.
    QObject::connect(tool, &QObject::destroyed, window_, [window = window_.data()] { delete window; });

    trigger_ = new BalloonTipTrigger(*tool, popupOnDemand_, delayTime_, visibleTime_);
    trigger_->ShowTip = [this] {
        if (window_) window_->ShowAt(RestingAnchor(), madeCentred_);
    };
    trigger_->HideTip = [this] {
        if (window_) window_->hide();
    };
    window_->Clicked = [this] {
        // Cancel also stops the timers, which hiding the window alone would leave running.
        if (trigger_) trigger_->Cancel();
    };
}

void CBalloonToolTip::Show(QWidget* window, int x, int y) {
    if (!window_ || !trigger_ || !window) return;
    window_->ShowAt(window->mapToGlobal(QPoint(x, y)), madeCentred_);
    // ShowAt doesn't touch the timers; this starts the visible time.
    trigger_->Shown();
}

void CBalloonToolTip::Destroy() {
    // Deleting clears the QPointers, so a second Destroy does nothing.
    delete trigger_.data();
    delete window_.data();
    tool_ = nullptr;
}

QPoint CBalloonToolTip::RestingAnchor() const {
    // The middle of the tool's lower edge: a tool of 80 by 24 gives (40, 24) in its own
    // co-ordinates.
    if (madeCentred_ && tool_) return tool_->mapToGlobal(QPoint(tool_->width() / 2, tool_->height()));
    return QCursor::pos() + (window_ && window_->IsBalloon() ? kBalloonBelowPointer : kBoxBelowPointer);
}

}  // namespace platform
