#pragma once
// The program started on the test services' X server with its start screen
// active, for the tests that drive the import windows with real keys and
// the real pointer. Header-only: the test files of this folder share it.
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/frmOptionsNew.h"
#include "support/DesktopDisplay.h"
#include "support/ProgramSandbox.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

class StartScreenOnDesktop : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        ZV_NEEDS_SERVICES_DISPLAY();
        // The start screen, active, as the program starts.
        shell::StartProgram(QString());
        QWidget& start = StartScreen();
        ASSERT_TRUE(testing_support::SettleUntil([&start] {
            return QApplication::activeWindow() == start.window() && start.windowHandle() &&
                   start.window()->windowHandle()->isExposed();
        }, 10000));
        testing_support::Settle(300);
    }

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
