#include "platform/forms/FormRegistry.h"
#include "platform/runtime/ProgramEnd.h"
#include "shell/Entry.h"
#include "shell/Globals.h"
#include "shell/MDImain.h"
#include "shell/MenuLists.h"
#include "shell/Settings.h"
#include "shell/WindowRoutines.h"
#include "shell/frmOptionsNew.h"
#include "support/ProgramSandbox.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

using namespace shell;
using platform::vbCancel;
using platform::vbNo;
using platform::vbYes;

class MainWindowTest : public testing_support::ProgramSandbox {
protected:
    MDImain& main() { return platform::Load<MDImain>(false); }
    bool enabled(const char* name) { return main().Item(name)->isEnabled(); }
};

TEST_F(MainWindowTest, StartsHiddenWithTheStartMenuStates) {
    StartProgram(QString());
    EXPECT_FALSE(main().isVisible());
    for (const char* on : {"mnuFileOpen", "mnuFileRecent", "mnuFileExit", "mnuHelp", "mnuHelpContent", "mnuHelpAbout"})
        EXPECT_TRUE(enabled(on)) << on;
    for (const char* off : {"mnuFileNew", "mnuFileImport", "mnuFileSave", "mnuFileSaveAs", "mnuFileExport",
                            "mnuFilePrev", "mnuFilePrint", "mnuEdit", "mnuView"})
        EXPECT_FALSE(enabled(off)) << off;
    EXPECT_FALSE(main().Item("mnuPopup")->isVisible());
    // The extender's captions and images.
    EXPECT_EQ(main().Item("mnuFileExport")->text(), QStringLiteral("&Export Image As"));
    EXPECT_EQ(main().Item("mnuFileExit")->text(), QStringLiteral("E&xit"));
    EXPECT_FALSE(main().Item("mnuFileExit")->icon().isNull());
    EXPECT_EQ(main().Item("mnuFileSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
}

TEST_F(MainWindowTest, RecentMenuListsNewestFirstAndCreatesAMissingList) {
    StartProgram(QString());
    EXPECT_TRUE(QFileInfo::exists(ProgramFile("temp/projects.txt")));
    ASSERT_EQ(main().mnuOpenRecentVal.size(), 1u);
    EXPECT_FALSE(main().mnuOpenRecentVal[0]->isEnabled());

    QByteArray six;
    for (int i = 1; i <= 6; ++i) six += QStringLiteral("p%1:/x/p%1.ztv\r\n").arg(i).toUtf8();
    WriteFile(ProgramFile("temp/projects.txt"), six);
    main().LoadRecentMenu();
    QStringList captions;
    for (QAction* a : main().mnuOpenRecentVal) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"/x/p5.ztv", "/x/p4.ztv", "/x/p3.ztv", "/x/p2.ztv", "/x/p1.ztv"}));
}

TEST_F(MainWindowTest, OpenRecentWithAMissingDataFileKeepsRunning) {
    const QString path = WriteFile("a.ztv", "Filename:/nowhere/x.csv\r\n");
    WriteFile(ProgramFile("temp/projects.txt"), ("a:" + path + "\r\n").toUtf8());
    StartProgram(QString());
    main().mnuOpenRecentVal_Click(0);
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Database File Not Found / Import Error"});
}

struct CloseCase {
    const char* name;
    bool canvasOpened, projectSaved;
    Step step;
    std::vector<int> answers;
    QStringList prompts;  // titles of the boxes shown
    enum Outcome { Cancelled, Ended, Closed } outcome;
    bool savedAfter;
};

class CloseRequestTest : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequestTest, DecidesOnTheStepAndProjectFlags) {
    const CloseCase& c = GetParam();
    StartProgram(QString());
    gCanvasOpened = c.canvasOpened;
    gProjectSaved = c.projectSaved;
    SetStep(c.step);
    clipboard.SetImage(QImage(4, 4, QImage::Format_RGB32));
    for (int a : c.answers) dialogs.messageAnswers.push_back(a);

    CloseCase::Outcome outcome;
    try {
        outcome = platform::FormRegistry::Instance().Unload(&main(), platform::vbFormControlMenu) ? CloseCase::Closed
                                                                                                  : CloseCase::Cancelled;
    } catch (const platform::ProgramEnded&) {
        outcome = CloseCase::Ended;
    }
    EXPECT_EQ(outcome, c.outcome);
    QStringList titles;
    for (const auto& m : dialogs.messages) titles << m.title;
    EXPECT_EQ(titles, c.prompts);
    EXPECT_EQ(gProjectSaved, c.savedAfter);
    if (outcome != CloseCase::Cancelled) {
        EXPECT_FALSE(clipboard.HasImage());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CloseRequestTest,
    ::testing::Values(
        CloseCase{"UnsavedCanvasCancel", true, false, Step::Canvas, {vbCancel}, {"Save Settings"}, CloseCase::Cancelled, false},
        CloseCase{"UnsavedCanvasYesButSaveCancelled", true, false, Step::Canvas, {vbYes}, {"Save Settings"}, CloseCase::Cancelled, false},
        CloseCase{"UnsavedCanvasNo", true, false, Step::Canvas, {vbNo}, {"Save Settings"}, CloseCase::Ended, false},
        CloseCase{"SavedCanvasEndsSilently", true, true, Step::Canvas, {}, {}, CloseCase::Ended, true},
        CloseCase{"DesignerNoKeepsRunning", false, false, Step::Graph, {vbNo}, {"Quit Application"}, CloseCase::Cancelled, false},
        CloseCase{"DesignerYesCloses", false, false, Step::Graph, {vbYes}, {"Quit Application"}, CloseCase::Closed, false},
        CloseCase{"StartScreenEndsSilently", false, false, Step::Start, {}, {}, CloseCase::Ended, false},
        CloseCase{"DataViewEndsSilently", false, false, Step::ImportShow, {}, {}, CloseCase::Ended, false},
        CloseCase{"ChooserEndsSilently", false, false, Step::AcceptData, {}, {}, CloseCase::Ended, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, FileExitAsksToQuitWhenNothingNeedsSaving) {
    StartProgram(QString());
    dialogs.messageAnswers = {vbNo};
    main().mnuFileExit_Click();
    dialogs.messageAnswers = {vbYes};
    EXPECT_THROW(main().mnuFileExit_Click(), platform::ProgramEnded);
    EXPECT_EQ(dialogs.MessageLog(), (QStringList{"Do you want to quit. / Exit Message", "Do you want to quit. / Exit Message"}));

    // With an unsaved canvas: Cancel keeps running and leaves the project unsaved.
    gCanvasOpened = true;
    dialogs.messageAnswers = {vbCancel};
    main().mnuFileExit_Click();
    EXPECT_FALSE(gProjectSaved);
}

TEST(WindowRoutines, Placement) {
    const Placement at = CentredPlacement(8000, 6000, 4000, 2000);
    EXPECT_EQ(at.left, 2000);
    EXPECT_DOUBLE_EQ(at.top, 1550);
    EXPECT_EQ(CentredPlacement(8001, 6000, 4000, 2000).left, 2000);  // half of 8001 is 4000
    EXPECT_EQ(CentredPlacement(8000.5, 6000, 4000, 2000).left, 2000);  // 8000.5 rounds to the even 8000
}

TEST(WindowRoutines, TipTexts) {
    EXPECT_EQ(GetTipText("01"), QStringLiteral("Move and Press Done to Paste anywhere"));
    EXPECT_EQ(GetTipText("15"), QStringLiteral("Click to Generate HTML Report of your Data"));
    EXPECT_EQ(GetTipText("1"), QString());
    EXPECT_EQ(GetTipText("16"), QString());
}

TEST_F(MainWindowTest, ReturnToStartScreenClearsTheProject) {
    StartProgram(QString());
    ApplyMenuList(menulists::DesignerOk);
    AppendSetting("Legend", "True");
    Store().lstImport << "Legend:True";
    main().Show();
    ReturnToStartScreen();
    EXPECT_EQ(Store().PairCount(), 0);
    EXPECT_TRUE(Store().lstImport.isEmpty());
    EXPECT_TRUE(platform::Load<frmOptionsNew>().isVisible());
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(gStepStart);
    for (const char* off : {"mnuFileImport", "mnuFileSave", "mnuFileExport", "mnuFilePrev", "mnuFilePrint", "mnuEdit",
                            "mnuView", "mnuPopup"})
        EXPECT_FALSE(enabled(off)) << off;
    EXPECT_TRUE(enabled("mnuFileNew"));  // not a project menu: stays as the last list left it
}

TEST_F(MainWindowTest, UserGuideOpensWithTheDesktopViewer) {
    StartProgram(QString());
    main().mnuHelpContent_Click();
    EXPECT_EQ(processes.opened, QStringList{ProgramFile("docs/Zentrova2.0 UserGuide.pdf")});
}

TEST_F(MainWindowTest, MenusShowTheirImages) {
    StartProgram(QString());
    ApplyMenuList(menulists::DesignerOk);
    main().resize(900, 600);
    main().Show();
    QMenu* file = main().Menu("mnuFile");
    file->popup(main().mapToGlobal(QPoint(0, 20)));
    testing_support::SaveScreenshot(main(), "main-window");
    testing_support::SaveScreenshot(*file, "main-window-file-menu");
    file->hide();
    EXPECT_FALSE(main().Item("mnuFilePrint")->icon().isNull());
}
