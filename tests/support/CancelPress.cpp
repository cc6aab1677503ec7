#include "support/CancelPress.h"

#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"
#include "shell/frmProgress.h"
#include "support/DesktopDisplay.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {

CancelPress::CancelPress(int wait, CancelBy by, QWidget* other)
    : program_(&platform::CurrentWaitWindow()), wait_(wait), by_(by), other_(other) {
    platform::SetWaitWindow(this);
}

CancelPress::~CancelPress() { platform::SetWaitWindow(program_); }

void CancelPress::WorkBegun() {
    program_->WorkBegun();
    if (++begun_ != wait_) return;
    // Once the window system has shown the window and given it the focus.
    QTimer::singleShot(300, &timers_, [this] { pressWhenReady(); });
}

void CancelPress::WorkEnded() {
    program_->WorkEnded();
    if (begun_ != wait_) return;
    ended_ = true;
    if (!pressed_ || pressToControl_ >= 0) return;
    pressToControl_ = sincePress_.elapsed();
    if (controlBack_) controlBack_();
}

void CancelPress::pressWhenReady() {
    if (ended_ || pressed_) return;
    // As a person would: once the window is on the screen with the focus,
    // its Cancel button where the window system shows it (given up on after
    // a while: the press then shows what went wrong).
    const auto shown = [] {
        if (!platform::IsLoaded<shell::frmProgress>()) return false;
        shell::frmProgress& progress = platform::Load<shell::frmProgress>(false);
        const QWindow* window = progress.windowHandle();
        const QPushButton* cancel = progress.cmdCancel;
        return window && window->isExposed() && QGuiApplication::focusWindow() == window &&
               (!InputThroughX() || ShownAtOnX(progress, cancel->mapToGlobal(cancel->rect().center())));
    };
    if (!sinceBegun_.isValid()) sinceBegun_.start();
    const bool onScreen = shown();
    if ((!onScreen && sinceBegun_.elapsed() < 5000) || (ready_ && !ready_())) {
        QTimer::singleShot(50, &timers_, [this] { pressWhenReady(); });
        return;
    }
    EXPECT_TRUE(onScreen) << "the please-wait window was not on the screen with the focus and its Cancel in sight within 5 s";
    press();
}

void CancelPress::PressNow() {
    if (begun_ == wait_ && !ended_ && !pressed_) press();
}

void CancelPress::press() {
    if (other_) ClickWithMouse(*other_);
    if (!platform::IsLoaded<shell::frmProgress>()) return;
    shell::frmProgress& progress = platform::Load<shell::frmProgress>(false);
    QPushButton* cancel = progress.cmdCancel;
    if (!cancel->isVisible()) return;
    SaveScreenshot(progress, QStringLiteral("please_wait_with_cancel"));
    if (InputThroughX())
        SaveScreenshotImage(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                            QStringLiteral("desktop-please-wait-with-cancel"));
    residentBeforePress_ = ResidentBytes();
    pressed_ = true;
    // The press is timed from when it has reached the window system (the
    // tool that sends it has ended, or Qt has taken it): what comes after
    // is the program's.
    // Through the X server the press is only sent here: the program takes
    // it once this returns to the wait's events.
    const bool x = InputThroughX();
    const QPoint centre = cancel->mapToGlobal(cancel->rect().center());
    QString why;
    switch (by_) {
    case CancelBy::Pointer:
        if (x)
            EXPECT_TRUE(RunXdotool(At(centre) + QStringList{QStringLiteral("click"), QStringLiteral("1")}, &why))
                << why.toStdString();
        else
            ClickWithMouse(*cancel);
        break;
    case CancelBy::Escape:
        if (x)
            EXPECT_TRUE(RunXdotool({QStringLiteral("key"), QStringLiteral("Escape")}, &why)) << why.toStdString();
        else
            PressKey(progress, Qt::Key_Escape);
        break;
    case CancelBy::CloseBox:
        EXPECT_TRUE(AskWindowManagerToClose(platform::Load<shell::MDImain>(false))) << "not on the X server";
        break;
    case CancelBy::WindowDestroyed:
        EXPECT_TRUE(x) << "not on the X server";
        EXPECT_TRUE(RunXdotool({QStringLiteral("windowclose"), QString::number(progress.winId())}, &why))
            << why.toStdString();
        break;
    }
    sincePress_.start();
}

qint64 ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

}  // namespace testing_support
