// The please-wait window on a real window system: each wait puts it on
// the screen, where the user can see it and press its Cancel.
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/WaitingWork.h"
#include "shell/Entry.h"
#include "shell/frmProgress.h"
#include "support/DesktopDisplay.h"
#include "support/ProgramSandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using platform::IsLoaded;
using platform::Load;
using testing_support::ViewableOnX;

class PleaseWaitOnScreen : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        ZV_NEEDS_SERVICES_DISPLAY();
        shell::StartProgram(QString());
    }
};

// The window shows as it loads; a wait then shows it anew as a modal
// window, and its end anew as a modeless one. Mapped again right after its
// unmap, a window can be left off the screen by the window manager, the
// program believing it shown; the more so while the manager is still busy
// with the first show. Round after round, each a little later after the
// load, the X server has it on the screen during the work and after it.
TEST_F(PleaseWaitOnScreen, EachWaitHasThePleaseWaitWindowOnTheScreen) {
    const auto onScreen = [] {
        if (!IsLoaded<shell::frmProgress>()) return false;
        shell::frmProgress& progress = Load<shell::frmProgress>(false);
        return progress.isVisible() && ViewableOnX(progress) && progress.windowHandle() &&
               progress.windowHandle()->isExposed();
    };
    for (int round = 0; round < 100; ++round) {
        Load<shell::frmProgress>();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 4));
        std::atomic<bool> looked = false;
        bool duringWork = false;
        QTimer look;
        QElapsedTimer since;
        since.start();
        QObject::connect(&look, &QTimer::timeout, [&] {
            duringWork = onScreen();
            if (duringWork || since.elapsed() > 3000) looked = true;
        });
        look.start(10);
        platform::WaitFor([&looked] {
            while (!looked) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
        look.stop();
        ASSERT_TRUE(duringWork) << "round " << round << ": the please-wait window is off the screen during the work";
        ASSERT_TRUE(testing_support::SettleUntil(onScreen, 3000))
            << "round " << round << ": the please-wait window is off the screen after the work";
        platform::Unload<shell::frmProgress>();
    }
}
