// The main window as a step maximises it, on a real window system with its
// window manager: read back from the X server as a pager or xprop reads
// it, the manager holds it maximised (_NET_WM_STATE) and its frame, title
// bar and close box included, lies on the screen, where the user can reach
// them. Both while the step waits on its work and after.
#include "StartedOnDesktop.h"
#include "import/CsvImport.h"
#include "import/SourceCommands.h"
#include "import/frmManual.h"
#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"
#include "shell/ProjectOpening.h"
#include "support/DesktopDisplay.h"
#include "support/TemplateText.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using platform::Load;
using testing_support::SettleUntil;

namespace {

// What is amiss with the main window on the X server; empty when the
// manager holds it maximised with its whole frame on the screen.
std::string maximisedOnScreen(QWidget& main) {
    const QStringList states = testing_support::WindowStatesOnX(main);
    const std::optional<testing_support::WindowOnX> place = testing_support::PlaceOnX(main);
    if (!place) return "not on the X server";
    const QRect screen = main.screen() ? main.screen()->geometry() : QRect();
    const QRect& frame = place->frame;
    std::string amiss;
    for (const char* state : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"})
        if (!states.contains(QLatin1String(state))) amiss += std::string("no ") + state + "; ";
    if (!screen.contains(frame))
        amiss += "the frame lies off the screen; ";
    if (amiss.empty()) return amiss;
    const QRect& client = place->client;
    return amiss + "states [" + states.join(u' ').toStdString() + "], client " + std::to_string(client.x()) + "," +
           std::to_string(client.y()) + " " + std::to_string(client.width()) + "x" + std::to_string(client.height()) +
           ", frame " + std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " +
           std::to_string(frame.width()) + "x" + std::to_string(frame.height());
}

// A read that holds, once it has begun, until the test lets it go (or,
// should the test never look, a while has passed).
std::atomic<bool> readBegun = false;
std::atomic<bool> readHeld = false;
void heldLook() {
    readBegun = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (readHeld && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// How long the main window must look right before it is taken to stay so:
// a geometry set over the manager's maximising lands a moment after it.
constexpr int kSteadyMs = 1500;

}  // namespace

class MaximisedMainWindow : public StartedOnDesktop {
protected:
    void TearDown() override {
        readHeld = false;
        import::SetCsvReadLookStep(nullptr);
        StartedOnDesktop::TearDown();
    }

    shell::MDImain& main() { return Load<shell::MDImain>(false); }

    // Waits until the main window has looked right for a steady while (or
    // the wait ran out), and says what is amiss with it then.
    std::string steadyLook() {
        QElapsedTimer right;
        std::string amiss;
        SettleUntil([&] {
            amiss = maximisedOnScreen(main());
            if (!amiss.empty()) right.invalidate();
            else if (!right.isValid()) right.start();
            return right.isValid() && right.elapsed() >= kSteadyMs;
        }, 10000);
        return amiss;
    }
};

// The manual grid's step maximises the main window from the start screen.
TEST_F(MaximisedMainWindow, TheManualGridStepLeavesItMaximisedOnTheScreen) {
    import::ManualCommand();
    ASSERT_TRUE(platform::IsLoaded<import::frmManual>());
    EXPECT_EQ(steadyLook(), "");
    EXPECT_TRUE(main().isMaximized()) << "the program believes it maximised too";
}

// A reopened project maximises it as its data is read again behind the
// please-wait window: looked at while the read still runs.
TEST_F(MaximisedMainWindow, TheReopenWaitHasItMaximisedOnTheScreen) {
    const QString table = WriteFile("regions.csv", "Region,Sales\r\nNorth,1\r\nSouth,2\r\n");
    const QString project = WriteFile(
        "project.ztv", testing_support::TemplateText(QStringList{"Filename:" + table, "Provider:CSV", "Delimiter:,"} +
                                                     testing_support::PlottedLines("Region", {"Sales"}, 1)));
    readBegun = false;
    readHeld = true;
    import::SetCsvReadLookStep(&heldLook);
    std::string duringWait = "not looked at";
    bool looked = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!readBegun || looked) return;
        looked = true;
        duringWait = steadyLook();
        readHeld = false;
    });
    look.start(20);
    ASSERT_TRUE(shell::ReadProjectTemplate(project));
    shell::ReplayTemplate();
    EXPECT_TRUE(looked) << "the read waited for the look";
    EXPECT_EQ(duringWait, "");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_EQ(steadyLook(), "") << "after the wait";
}
