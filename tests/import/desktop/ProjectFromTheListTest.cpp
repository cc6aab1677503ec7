// A project opened from the start screen's Existing Projects after another
// (its canvas left by File > New), on a real window system: the designer
// shows what a fresh program shows for it, to the pixel, scroll bars
// included. The main window goes back to the start screen restored and
// comes back maximised, and the window manager's answer to that comes in
// its own time: it must not lay the designer out anew.
#include "StartedOnDesktop.h"
#include "canvas/frmCanvas.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/dialogs/DialogService.h"
#include "platform/explorerbar/ExplorerBar.h"
#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"
#include "shell/frmOptionsNew.h"
#include "support/CanvasAccess.h"
#include "support/DesignerAccess.h"
#include "support/DesignerLook.h"
#include "support/DesktopDisplay.h"
#include "support/TemplateText.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

using platform::Load;
using testing_support::Settle;
using testing_support::SettleUntil;

namespace {

graph::frmGraph& Designer() { return Load<graph::frmGraph>(false); }

// What the designer shows once the window system has settled: the whole
// window as pixels, how far its page scrolls, and how far a page of the
// size its boxes show scrolls (whole inches: 3 fewer than its height, 6
// fewer than its width), which no main window's size has changed since.
struct DesignerOnScreen {
    QImage window;
    std::string scrolling;
    std::string pageScrolling;
};

std::string scrollingText(int down, int across) {
    return "down 0.." + std::to_string(down) + ", across 0.." + std::to_string(across);
}

DesignerOnScreen LookOnceSettled() {
    EXPECT_TRUE(SettleUntil([] {
        return platform::IsLoaded<graph::frmGraph>() && Designer().isVisible() && Designer().window()->windowHandle() &&
               Designer().window()->windowHandle()->isExposed();
    }, 10000)) << "the designer is up";
    // The window manager's answers to the main window's maximising.
    Settle(1500);
    const graph::DesignerControls& ui = DesignerUi(Designer());
    DesignerOnScreen look;
    look.window = Designer().grab().toImage();
    look.scrolling = scrollingText(ui.vs->maximum(), ui.hs->maximum());
    const auto inches = [](const QLineEdit* box) { return qRound(box->text().toDouble()); };
    look.pageScrolling = scrollingText(std::max(0, inches(ui.txtCHeight) - 3), std::max(0, inches(ui.txtCWidth) - 6));
    EXPECT_EQ(ui.vs->value(), 0);
    EXPECT_EQ(ui.hs->value(), 0);
    return look;
}

}  // namespace

class ProjectFromTheList : public StartedOnDesktop {
protected:
    QString WriteProject(const QString& name, const QStringList& styling) const {
        return WriteFile(name + QStringLiteral(".ztv"),
                         testing_support::TemplateText(
                             QStringList{QStringLiteral("Filename:") + data, QStringLiteral("Provider:CSV"),
                                         QStringLiteral("Delimiter:,")} +
                             testing_support::PlottedLines(QStringLiteral("Region"),
                                                           {QStringLiteral("North"), QStringLiteral("South")},
                                                           platform::chart::kBar3D) +
                             styling));
    }

    QString data = WriteFile(QStringLiteral("regions.csv"), "Region,North,South\r\nWest,12,30\r\nCentre,25,14\r\n");
};

// An A4 landscape page with its chart, then File > New without saving,
// then a plain project from the list; round after round, since what the
// window manager does comes at its own moment.
TEST_F(ProjectFromTheList, AfterFileNewTheDesignerIsAFreshProgramsToThePixel) {
    const QString plain = WriteProject(QStringLiteral("plain"), {});
    const QString a4 = WriteProject(QStringLiteral("a4"), {"PageWidth:8", "PageHeight:4.09", "CanvasHeight:8.24",
                                                           "CanvasWidth:11.69", "CanvasOri:1", "SizeOpt:0"});
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteFile(ProgramFile(QStringLiteral("temp/projects.txt")), ("plain:" + plain + "\r\n").toUtf8());
        Restart(plain);
        const DesignerOnScreen fresh = LookOnceSettled();

        EXPECT_EQ(fresh.scrolling, fresh.pageScrolling) << "a fresh program";

        Restart(a4);
        const DesignerOnScreen a4Look = LookOnceSettled();
        EXPECT_EQ(a4Look.scrolling, a4Look.pageScrolling) << "the A4 project";
        EXPECT_EQ(a4Look.scrolling, scrollingText(5, 6)) << "the A4 project";
        Designer().cmdOk_Click();
        CanvasUi(Load<canvas::frmCanvas>(false)).cmdConfirm->click();
        Settle(500);
        // "Are you sure to Create New Graph", "Do you want to save settings"
        dialogs.messageAnswers.push_back(platform::vbYes);
        dialogs.messageAnswers.push_back(platform::vbNo);
        Load<shell::MDImain>(false).Item(QStringLiteral("mnuFileNew"))->trigger();
        ASSERT_EQ(dialogs.messages.size(), 2u) << dialogs.MessageLog().join('\n').toStdString();
        dialogs.messages.clear();
        shell::frmOptionsNew& start = Load<shell::frmOptionsNew>(false);
        ASSERT_TRUE(SettleUntil([&start] { return start.isVisible(); }));
        Settle(500);
        platform::ExplorerBar* recent = start.vbeExist->Bars().Item(1);
        ASSERT_NE(recent, nullptr);
        ASSERT_EQ(recent->Items().Item(1)->Text(), QStringLiteral("plain"));
        start.vbeExist->ItemClick(*recent->Items().Item(1));
        const DesignerOnScreen after = LookOnceSettled();

        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        EXPECT_EQ(after.scrolling, fresh.scrolling);
        EXPECT_EQ(after.scrolling, after.pageScrolling);
        EXPECT_EQ(testing_support::DifferentPixels(after.window, fresh.window), 0) << "pixels of the designer";
    }
}
