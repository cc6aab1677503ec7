#pragma once
// The program started on the test services' X server with its start screen
// active (StartedOnDesktop.h), for the tests that drive the import windows
// with real keys and the real pointer: the start screen, a box's focus and
// typing. Header-only: the test files of this folder share it.
#include "StartedOnDesktop.h"
#include "platform/forms/FormRegistry.h"
#include "shell/frmOptionsNew.h"
#include "support/DesktopDisplay.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

class StartScreenOnDesktop : public StartedOnDesktop {
protected:
    static shell::frmOptionsNew& StartScreen() { return platform::Load<shell::frmOptionsNew>(false); }

    // Waits until the box has the keyboard focus in the active window, as
    // it opened, and keeps a picture of the screen then.
    static void AwaitFocus(QLineEdit* box, const QString& screenshot) {
        ASSERT_TRUE(testing_support::SettleUntil(
            [box] { return box->isVisible() && box->hasFocus() && box->isActiveWindow(); }, 10000))
            << "the box has the focus; it is with "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing") << " "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "")
            << ", active "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        testing_support::Settle(300);
        testing_support::SaveScreenshotImage(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), screenshot);
    }

    // Types the text through the X server and presses Enter.
    static void TypeAndEnter(const QString& text) {
        testing_support::Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
        testing_support::Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }
};
