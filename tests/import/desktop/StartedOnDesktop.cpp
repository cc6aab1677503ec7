/*
 * Starts the program inside its sandbox and holds each test back until the start screen can take
 * real input.
 */
#include "StartedOnDesktop.h"

#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/frmOptionsNew.h"
#include "support/DesktopDisplay.h"

#include <QApplication>
#include <QWindow>

void StartedOnDesktop::SetUp() {
    ProgramSandbox::SetUp();
    ZV_NEEDS_SERVICES_DISPLAY();
    shell::StartProgram(QString());
    QWidget& start = platform::Load<shell::frmOptionsNew>(false);
    // Activation and exposure arrive from the X server as later events, so both are polled for up
    // to ten seconds.
    ASSERT_TRUE(testing_support::SettleUntil([&start] {
        return QApplication::activeWindow() == start.window() && start.windowHandle() &&
               start.window()->windowHandle()->isExposed();
    }, 10000));
    testing_support::Settle(300);
}
