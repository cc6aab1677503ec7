/*
 * Starts the program in a sandbox and drives the main window through its handlers, then checks
 * menus, forms, the settings store and the message boxes shown. Answers to boxes are queued before
 * the action that asks for them, since the boxes take them while the handler runs. The quit tests
 * feed two tables of cases through one shared check, which treats a ProgramEnded exception as the
 * end of the program. The window routines are also tested alone, on plain widgets without a
 * started program. Step, project flags and store are global state, so each test sets what it needs
 * after StartProgram.
 */
#include "graph/frmGraph.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/runtime/ProgramEnd.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "shell/MenuSwitching.h"
#include "shell/WindowRoutines.h"
#include "shell/frmOptionsNew.h"
#include "shell/frmProgress.h"
#include "state/Globals.h"
#include "state/MenuIds.h"
#include "state/MenuLists.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "support/ProgramSandbox.h"
#include "support/Screenshot.h"
#include "support/TemplateText.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace shell;
using platform::vbCancel;
using platform::vbNo;
using platform::vbYes;

// Each test of this fixture calls StartProgram itself, because some must write the recent list or
// project files before the program reads them.
class MainWindowTest : public testing_support::ProgramSandbox {
protected:
    // Asks the registry at every call, so that no test holds a reference to the window across an
    // unload.
    MDImain& main() { return platform::Load<MDImain>(false); }
    bool enabled(const char* name) { return main().Item(name)->isEnabled(); }
};

TEST_F(MainWindowTest, StartsHiddenWithTheStartMenuStates) {
    StartProgram(QString());
    EXPECT_FALSE(main().isVisible());
    for (const char* on : {"mnuFileOpen", "mnuFileRecent", "mnuFileExit", "mnuHelp", "mnuHelpContent", "mnuHelpAbout"})
        EXPECT_TRUE(enabled(on)) << on;
    // The items that need a project are off until a step switches them on; mnuEdit and mnuView are
    // off as whole menus.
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

// The steps below the shell switch items by id: the main window has an
// action of that name for every id, and the menus' ids give their menus.
TEST_F(MainWindowTest, MapsEveryMenuIdToItsAction) {
    StartProgram(QString());
    for (state::MenuId id : state::kAllMenuIds) {
        const QString name = QString::fromLatin1(state::MenuIdName(id).data());
        // Looked up by id here and by name below: both ways must reach the same action object, or
        // a step switching an item by id would miss the one the user sees.
        QAction* action = main().Item(id);
        ASSERT_NE(action, nullptr) << name.toStdString();
        EXPECT_EQ(action, main().Item(name)) << name.toStdString();
    }
    for (state::MenuId menu : {state::MenuId::Edit, state::MenuId::View, state::MenuId::Popup})
        EXPECT_EQ(main().Menu(menu)->menuAction(), main().Item(menu)) << state::MenuIdName(menu).data();
}

TEST_F(MainWindowTest, ComesUpCentredOnTheScreenTheFirstTimeOnly) {
    StartProgram(QString());
    main().Show();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    // The two pixels leave room for the halves lost when odd widths and heights are centred.
    EXPECT_LE((main().geometry().center() - screenCentre).manhattanLength(), 2);
    // Where the user put it, it comes back.
    main().Hide();
    // Moved while hidden, so the second Show is what would centre the window again if it did not
    // remember the first.
    main().move(10, 20);
    main().Show();
    EXPECT_EQ(main().pos(), QPoint(10, 20));
}

TEST_F(MainWindowTest, RecentMenuListsNewestFirstAndCreatesAMissingList) {
    StartProgram(QString());
    EXPECT_TRUE(QFileInfo::exists(ProgramFile("temp/projects.txt")));
    // With no projects the menu still holds one item, empty and disabled, so index 0 exists in
    // every state of the list.
    ASSERT_EQ(main().mnuOpenRecentVal.size(), 1u);
    EXPECT_FALSE(main().mnuOpenRecentVal[0]->isEnabled());
    EXPECT_TRUE(main().mnuOpenRecentVal[0]->text().isEmpty());

    // 0, 4, 5 and 6 lines: at most the first five, newest first.
    for (int lines : {0, 4, 5, 6}) {
        QByteArray list;
        // Each line is "name:path", and arg fills both places of %1: i = 2 gives "p2:/x/p2.ztv".
        for (int i = 1; i <= lines; ++i) list += QStringLiteral("p%1:/x/p%1.ztv\r\n").arg(i).toUtf8();
        WriteFile(ProgramFile("temp/projects.txt"), list);
        main().LoadRecentMenu();
        QStringList paths;
        for (int i = 0; i < int(main().mnuOpenRecentVal.size()); ++i) paths << main().RecentItemPath(i);
        QStringList expected;
        // Later lines are newer, so the expected order runs backwards: four lines give p4 to p1.
        // Six lines give p5 to p1, as the sixth is not read.
        for (int i = std::min(lines, 5); i >= 1; --i) expected << QStringLiteral("/x/p%1.ztv").arg(i);
        if (lines == 0) expected << QString();  // the one disabled, empty item
        EXPECT_EQ(paths, expected) << lines;
        EXPECT_EQ(main().mnuOpenRecentVal[0]->isEnabled(), lines > 0) << lines;
        // Counts the actions of the menu itself, since an item left over from the previous pass
        // would not show in mnuOpenRecentVal.
        EXPECT_EQ(main().Menu("mnuFileRecent")->actions().size(), qsizetype(expected.size())) << lines;
    }

    // A path with "&" in it shows the "&" and opens that path.
    WriteFile(ProgramFile("temp/projects.txt"), "Sales & Costs:/x/Sales & Costs.ztv\r\n");
    main().LoadRecentMenu();
    // A single "&" in a Qt menu text marks the shortcut letter and is not drawn, so it has to be
    // doubled. The path therefore cannot be taken back from the text as it stands.
    EXPECT_EQ(main().mnuOpenRecentVal[0]->text(), QStringLiteral("/x/Sales && Costs.ztv"));
    EXPECT_EQ(main().RecentItemPath(0), QStringLiteral("/x/Sales & Costs.ztv"));
}

TEST_F(MainWindowTest, OpenRecentReadsTheTemplateIntoAClearedStoreAndReplaysIt) {
    // The data file has to exist, or the open stops with the message that the database file was
    // not found.
    const QString data = WriteFile("sales data.csv", "Region,Sales\r\nNorth,1\r\n");
    const QStringList lines = QStringList{"Filename:" + data, "Provider:CSV", "Delimiter:,"} +
                              testing_support::PlottedLines("Region", {"Sales"}, 1);
    const QString path = WriteFile("my project.ztv", testing_support::TemplateText(lines));
    // Written before the start, which fills the recent menu from it; no LoadRecentMenu call is
    // needed afterwards.
    WriteFile(ProgramFile("temp/projects.txt"), ("my project:" + path + "\r\n").toUtf8());
    StartProgram(QString());
    // A pair of an earlier project: if the open did not clear the store first, it would survive
    // next to the template's pairs.
    state::AppendSetting("Left", "over");
    main().mnuOpenRecentVal_Click(0);
    EXPECT_TRUE(dialogs.messages.empty());
    // The template's pairs first (the chart size waits for OK to store it
    // again), then what the replay writes; nothing left over.
    QStringList keys;
    // The key is the part before the first colon, so colons in a value do no harm.
    for (const QString& line : lines) keys << line.section(':', 0, 0);
    keys.removeAll("PageWidth");
    keys.removeAll("PageHeight");
    // Only the first keys.size() entries are compared, because the replay appends further pairs
    // behind them.
    EXPECT_EQ(state::Store().lstRef.mid(0, keys.size()), keys);
    EXPECT_FALSE(state::Store().lstRef.contains("Left"));
    EXPECT_TRUE(platform::Load<graph::frmGraph>(false).isVisible());
    // Looked up by name in the registry rather than through Load, which would bring the form in
    // and make the check pass by itself.
    auto* older = platform::FormRegistry::Instance().Find("frmOptions");
    ASSERT_NE(older, nullptr);  // loaded by the open, and kept hidden
    EXPECT_FALSE(older->isVisible());
}

TEST_F(MainWindowTest, OpenRecentThatCannotOpenTellsAndKeepsRunning) {
    const QString missingData = WriteFile("a.ztv", "Filename:/nowhere/x.csv\r\n");
    const QString gone = root.filePath("gone.ztv");
    WriteFile(ProgramFile("temp/projects.txt"), ("gone:" + gone + "\r\na:" + missingData + "\r\n").toUtf8());
    StartProgram(QString());
    main().mnuOpenRecentVal_Click(0);  // newest first: a.ztv
    // The template was read before its data file was found missing, so its Filename pair must have
    // been taken out of the store again.
    EXPECT_EQ(state::Store().PairCount(), 0);
    main().mnuOpenRecentVal_Click(1);
    EXPECT_EQ(dialogs.MessageLog(), (QStringList{"Database File Not Found / Import Error",
                                                 "Error occured in opening File " + gone + " / Import Error"}));
}

// How a quit attempt came out: Stays means the program runs on, Ended that ProgramEnded was
// thrown, Closed that the main window was unloaded without that exception.
enum class Outcome { Stays, Ended, Closed };

// One row of the quit tables: the state before the attempt, the user's answers, and what must be
// seen and left afterwards.
struct QuitCase {
    const char* name;
    bool canvasOpened, projectSaved;
    state::Step step;
    // Given to the message boxes in order, so entry n answers the box titled prompts[n].
    std::vector<int> answers;
    const char* saveAs;   // the save dialog's answer; null: cancelled
    QStringList prompts;  // titles of the boxes shown
    Outcome outcome;
    // The value gProjectSaved must have at the end. With a saveAs name it also tells whether that
    // file must exist.
    bool savedAfter;
};

class QuitTest : public MainWindowTest {
protected:
    // Sets the flags and answers up, runs the quit path and checks what the
    // user saw and what was left.
    void Check(const QuitCase& c, const std::function<Outcome()>& quit) {
        // The start comes first because it sets up the step and flags itself and would overwrite
        // the case's values.
        StartProgram(QString());
        state::gCanvasOpened = c.canvasOpened;
        state::gProjectSaved = c.projectSaved;
        state::SetStep(c.step);
        // Puts a picture on the clipboard, so that finding none after the program's end shows it
        // was removed and not merely never there.
        clipboard.SetImage(QImage(4, 4, QImage::Format_RGB32));
        for (int a : c.answers) dialogs.messageAnswers.push_back(a);
        if (c.saveAs) dialogs.fileAnswers.push_back(root.filePath(QString::fromLatin1(c.saveAs)));

        Outcome outcome;
        try {
            outcome = quit();
        } catch (const platform::ProgramEnded&) {
            // Only ProgramEnded counts as an outcome; another exception leaves Check and fails the
            // test.
            outcome = Outcome::Ended;
        }
        EXPECT_EQ(outcome, c.outcome);
        QStringList titles;
        for (const auto& m : dialogs.messages) titles << m.title;
        // The whole list is compared, so a box too many, one too few or a wrong order fails as
        // well.
        EXPECT_EQ(titles, c.prompts);
        EXPECT_EQ(state::gProjectSaved, c.savedAfter);
        if (c.saveAs) {
            EXPECT_EQ(QFileInfo::exists(root.filePath(QString::fromLatin1(c.saveAs))), c.savedAfter);
        }
        // Whatever ends the program leaves no picture on the clipboard.
        if (outcome == Outcome::Stays) {
            // Asks IsLoaded and not main(), which goes through Load and could bring an unloaded
            // window back.
            EXPECT_TRUE(platform::IsLoaded<MDImain>());
        } else {
            EXPECT_FALSE(clipboard.HasImage());
        }
    }
};

class CloseRequestTest : public QuitTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(CloseRequestTest, DecidesOnTheStepAndProjectFlags) {
    Check(GetParam(), [this] {
        // Takes the road of the window's own close button. Unload returns false when the form
        // refuses to close, which is how Cancel and No keep the program running.
        return platform::FormRegistry::Instance().Unload(&main(), platform::vbFormControlMenu) ? Outcome::Closed
                                                                                               : Outcome::Stays;
    });
}

// An unsaved canvas asks to save, and a save cancelled in the file dialog cancels the close too.
// The Graph step asks to quit even when the project is saved. A saved canvas and the remaining
// steps end without a question.
INSTANTIATE_TEST_SUITE_P(
    Table, CloseRequestTest,
    ::testing::Values(
        QuitCase{"UnsavedCanvasCancel", true, false, state::Step::Canvas, {vbCancel}, nullptr, {"Save Settings"}, Outcome::Stays, false},
        QuitCase{"UnsavedCanvasYesButSaveCancelled", true, false, state::Step::Canvas, {vbYes}, nullptr, {"Save Settings"}, Outcome::Stays, false},
        QuitCase{"UnsavedCanvasYesSaves", true, false, state::Step::Canvas, {vbYes}, "p.ztv", {"Save Settings"}, Outcome::Ended, true},
        QuitCase{"UnsavedCanvasNo", true, false, state::Step::Canvas, {vbNo}, nullptr, {"Save Settings"}, Outcome::Ended, false},
        QuitCase{"SavedCanvasEndsSilently", true, true, state::Step::Canvas, {}, nullptr, {}, Outcome::Ended, true},
        QuitCase{"DesignerNoKeepsRunning", false, false, state::Step::Graph, {vbNo}, nullptr, {"Quit Application"}, Outcome::Stays, false},
        QuitCase{"DesignerYesCloses", false, false, state::Step::Graph, {vbYes}, nullptr, {"Quit Application"}, Outcome::Closed, false},
        QuitCase{"SavedCanvasAtDesignerAsks", true, true, state::Step::Graph, {vbNo}, nullptr, {"Quit Application"}, Outcome::Stays, true},
        QuitCase{"StartScreenEndsSilently", false, false, state::Step::Start, {}, nullptr, {}, Outcome::Ended, false},
        QuitCase{"DataViewEndsSilently", false, false, state::Step::ImportShow, {}, nullptr, {}, Outcome::Ended, false},
        QuitCase{"ManualGridEndsSilently", false, false, state::Step::Manual, {}, nullptr, {}, Outcome::Ended, false},
        QuitCase{"ChooserEndsSilently", false, false, state::Step::AcceptData, {}, nullptr, {}, Outcome::Ended, false},
        QuitCase{"DelimiterEndsSilently", false, false, state::Step::Delimiter, {}, nullptr, {}, Outcome::Ended, false},
        QuitCase{"PasswordPromptEndsSilently", false, false, state::Step::Password, {}, nullptr, {}, Outcome::Ended, false}),
    [](const auto& info) { return std::string(info.param.name); });

class FileExitTest : public QuitTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(FileExitTest, AsksAsTheProjectNeeds) {
    Check(GetParam(), [this] {
        // The handler returns only when the program goes on, so reaching the next line means
        // Stays; the end arrives in Check as an exception.
        main().mnuFileExit_Click();
        return Outcome::Stays;
    });
}

// Unlike the close request, File > Exit asks even with nothing to save. Answering No to the save
// question sets gProjectSaved although no file is written, so savedAfter is true there. At the
// Graph step a second question follows, and No to that one keeps the program running with the flag
// still set.
INSTANTIATE_TEST_SUITE_P(
    Table, FileExitTest,
    ::testing::Values(
        QuitCase{"NothingToSaveNo", false, false, state::Step::Start, {vbNo}, nullptr, {"Exit Message"}, Outcome::Stays, false},
        QuitCase{"NothingToSaveYes", false, false, state::Step::Start, {vbYes}, nullptr, {"Exit Message"}, Outcome::Ended, false},
        QuitCase{"SavedCanvasAsksToQuit", true, true, state::Step::Canvas, {vbNo}, nullptr, {"Exit Message"}, Outcome::Stays, true},
        QuitCase{"UnsavedCancel", true, false, state::Step::Canvas, {vbCancel}, nullptr, {"Save Settings"}, Outcome::Stays, false},
        QuitCase{"UnsavedYesButSaveCancelled", true, false, state::Step::Canvas, {vbYes}, nullptr, {"Save Settings"}, Outcome::Stays, false},
        QuitCase{"UnsavedYesSaves", true, false, state::Step::Canvas, {vbYes}, "p.ztv", {"Save Settings"}, Outcome::Ended, true},
        QuitCase{"UnsavedNo", true, false, state::Step::Canvas, {vbNo}, nullptr, {"Save Settings"}, Outcome::Ended, true},
        QuitCase{"UnsavedNoAtDesignerYes", true, false, state::Step::Graph, {vbNo, vbYes}, nullptr, {"Save Settings", "Quit Application"}, Outcome::Ended, true},
        QuitCase{"UnsavedNoAtDesignerNoKeepsRunning", true, false, state::Step::Graph, {vbNo, vbNo}, nullptr, {"Save Settings", "Quit Application"}, Outcome::Stays, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowRoutines, Placement) {
    const Placement at = CentredPlacement(8000, 6000, 4000, 2000);
    EXPECT_EQ(at.left, 2000);
    // The exact middle would be (6000 - 2000) / 2 = 2000; the window is placed 450 twips higher.
    EXPECT_DOUBLE_EQ(at.top, 1550);
    EXPECT_EQ(CentredPlacement(8001, 6000, 4000, 2000).left, 2000);  // half of 8001 is 4000
    EXPECT_EQ(CentredPlacement(8000.5, 6000, 4000, 2000).left, 2000);  // 8000.5 rounds to the even 8000
}

namespace {
// A child window that notes the pointer shown while it comes up.
class frmPlaced : public platform::Form {
public:
    frmPlaced() { setObjectName(QStringLiteral("frmPlaced")); }
    // Stays empty if the window is never shown or no override cursor was set at that moment, so
    // comparing it with a shape then fails.
    std::optional<Qt::CursorShape> cursorWhenShown;

protected:
    void showEvent(QShowEvent* event) override {
        // The pointer has to be read during the show event: by the time ShowCentered returns it
        // has been restored, and a check afterwards could not see it.
        if (const QCursor* c = QApplication::overrideCursor()) cursorWhenShown = c->shape();
        platform::Form::showEvent(event);
    }
};
}  // namespace

TEST(WindowRoutines, ShowCenteredPlacesAWindowAboveTheMiddleOfItsParent) {
    using platform::units::TwipsToPixels;
    QWidget parent;
    parent.resize(TwipsToPixels(8000), TwipsToPixels(6000));
    frmPlaced window;
    window.setParent(&parent);
    // Left, top, width and height in twips. The size must be set before centring, which is worked
    // out from it.
    window.Move(0, 0, 4000, 2000);
    ShowCentered(window, &parent);
    // 2000, 1550 in twips, as near as whole pixels come.
    EXPECT_NEAR(window.Left(), 2000, platform::units::kTwipsPerPixel);
    EXPECT_NEAR(window.Top(), 1550, platform::units::kTwipsPerPixel);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.cursorWhenShown, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // back to the default pointer
}

TEST(WindowRoutines, CenterPictureCentresAndShows) {
    QWidget parent;
    parent.resize(400, 300);
    QWidget picture(&parent);
    picture.resize(100, 50);
    picture.hide();
    CenterPicture(picture, &parent);
    // The plain middle, without the upward shift of CentredPlacement: (400 - 100) / 2 = 150 and
    // (300 - 50) / 2 = 125.
    EXPECT_EQ(picture.pos(), QPoint(150, 125));
    // The parent is never shown, so isVisible would be false in any case; isHidden tells the
    // picture's own state.
    EXPECT_FALSE(picture.isHidden());
}

TEST_F(MainWindowTest, PleaseWaitWindowKeepsItsTexts) {
    StartProgram(QString());
    ShowPleaseWait();
    auto& progress = platform::Load<frmProgress>();
    EXPECT_EQ(progress.lblProg->text(), QStringLiteral("                 Please Wait....   "));
    EXPECT_FALSE(progress.isHidden());
    // A window of its own, which the window system can make modal.
    EXPECT_TRUE(progress.isWindow());
    // Unloaded so that the next call has to set its text on a new window.
    platform::Unload<frmProgress>();

    ShowImportProgress();
    EXPECT_EQ(platform::Load<frmProgress>().lblProg->text(), QStringLiteral("Importing Settings Please Wait....."));
}

TEST_F(MainWindowTest, ResizingReCentresTheActiveSmallStepWindow) {
    using platform::units::PixelsToTwips;
    StartProgram(QString());
    // The window must be visible, because Qt holds back resize events of a hidden widget until it
    // is shown.
    main().Show();
    auto& progress = platform::Load<frmProgress>();
    // The step decides which window a resize re-centres, so it is set before the resize.
    state::SetStep(state::Step::Progress);
    progress.Move(0, 0);
    main().resize(900, 700);
    // The main window's frame size is in pixels and has to be turned into twips to match the
    // form's Width and Height.
    const Placement at = CentredPlacement(PixelsToTwips(main().frameGeometry().width()),
                                          PixelsToTwips(main().frameGeometry().height()), progress.Width(),
                                          progress.Height());
    // A window of its own: placed on the screen, over the main window's inside.
    const QPoint origin = main().mapToGlobal(QPoint(0, 0));
    EXPECT_NEAR(progress.Left(), at.left + PixelsToTwips(origin.x()), platform::units::kTwipsPerPixel);
    EXPECT_NEAR(progress.Top(), at.top + PixelsToTwips(origin.y()), platform::units::kTwipsPerPixel);

    state::SetStep(state::Step::Start);  // no small step window: nothing moves
    progress.Move(0, 0);
    main().resize(800, 600);
    // Had the resize still centred the window, it would have left the corner it was just moved to.
    EXPECT_EQ(progress.pos(), QPoint(0, 0));
}

TEST_F(MainWindowTest, StartButtonsHideAndShow) {
    StartProgram(QString());
    auto& start = platform::Load<frmOptionsNew>();
    HideStartButtons();
    for (QWidget* w : start.StartButtonWidgets()) EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // Shown by hand first, so that ShowStartButtons has something to hide and the last check
    // cannot pass by chance.
    for (QWidget* w : start.SelectedButtonImages()) w->show();
    ShowStartButtons();
    for (QWidget* w : start.StartButtonWidgets()) EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    for (QWidget* w : start.SelectedButtonImages()) EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

TEST_F(MainWindowTest, ReturnToStartScreenClearsTheProject) {
    StartProgram(QString());
    // Switches project items on, so that finding them off later proves the return did it.
    // mnuFileNew is off after a start, so its being on at the end also comes from this list.
    ApplyMenuList(state::menulists::DesignerOk);
    state::AppendSetting("Legend", "True");
    // The import list is kept apart from the pairs, and PairCount does not speak for it; both must
    // be emptied.
    state::Store().lstImport << "Legend:True";
    main().Show();
    // Set after Show, since the first Show centres the window and would override this place.
    main().setGeometry(140, 100, 900, 640);
    ReturnToStartScreen();
    EXPECT_EQ(state::Store().PairCount(), 0);
    EXPECT_TRUE(state::Store().lstImport.isEmpty());
    EXPECT_TRUE(platform::Load<frmOptionsNew>().isVisible());
    EXPECT_FALSE(main().isVisible());
    EXPECT_EQ(main().WindowState(), platform::vbNormal);
    // The main window keeps the size and place the user gave it.
    EXPECT_EQ(main().geometry(), QRect(140, 100, 900, 640));
    EXPECT_TRUE(state::gStepStart);
    for (const char* off : {"mnuFileImport", "mnuFileSave", "mnuFileExport", "mnuFilePrev", "mnuFilePrint", "mnuEdit",
                            "mnuView", "mnuPopup"})
        EXPECT_FALSE(enabled(off)) << off;
    EXPECT_TRUE(enabled("mnuFileNew"));  // not a project menu: stays as the last list left it
}

// A step that maximises the main window and the way back to the start
// screen leave its restored size and place as they were: restoring it
// later brings back what the user had, not a start-screen-sized window
// in the corner.
TEST_F(MainWindowTest, KeepsItsRestoredSizeAndPlaceAcrossSteps) {
    StartProgram(QString());
    // Maximised before it was ever placed: restoring must then give a centred window, not one in
    // the corner.
    state::Host().MaximiseMainWindow();
    state::Host().RestoreMainWindow();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((main().geometry().center() - screen.center()).manhattanLength(), 40) << "centred from the start";

    main().setGeometry(140, 100, 900, 640);
    // The second round catches a restored size that the first one overwrote with the maximised or
    // the start screen's size.
    for (int round = 0; round < 2; ++round) {
        state::Host().MaximiseMainWindow();
        ReturnToStartScreen();
        state::Host().RestoreMainWindow();
        main().Show();
        EXPECT_EQ(main().geometry(), QRect(140, 100, 900, 640)) << round;
    }
}

TEST_F(MainWindowTest, UserGuideOpensWithTheDesktopViewer) {
    StartProgram(QString());
    main().mnuHelpContent_Click();
    // Compares the whole list, so the guide must be opened exactly once and by its full path in
    // the program's folder.
    EXPECT_EQ(processes.opened, QStringList{ProgramFile("docs/Zentrova2.0 UserGuide.pdf")});
}

TEST_F(MainWindowTest, MenusShowTheirImages) {
    StartProgram(QString());
    ApplyMenuList(state::menulists::DesignerOk);
    main().resize(900, 600);
    main().Show();
    QMenu* file = main().Menu("mnuFile");
    // popup returns at once, where exec would wait for the user to close the menu and hang the
    // test.
    file->popup(main().mapToGlobal(QPoint(0, 20)));
    testing_support::SaveScreenshot(main(), "main-window");
    testing_support::SaveScreenshot(*file, "main-window-file-menu");
    file->hide();
    EXPECT_FALSE(main().Item("mnuFilePrint")->icon().isNull());
}

TEST_F(MainWindowTest, EditAndContextItemsStartAsTheCanvasExpects) {
    StartProgram(QString());
    struct Item { const char* name; const char* caption; const char* shortcut; bool on; };
    // The items that act on a selection, the clipboard or the undo history start disabled; Graph,
    // Select All and the image export need none of these and start enabled.
    for (const Item& i : {Item{"mnuEditUndo", "Undo", "Ctrl+Z", false}, Item{"mnuEditRedo", "Redo", "Ctrl+Y", false},
                          Item{"mnuEditCut", "Cut", "Ctrl+X", false}, Item{"mnuEditCopy", "Copy", "Ctrl+C", false},
                          Item{"mnuEditPaste", "Paste", "Ctrl+V", false},
                          Item{"mnuEditFIH", "Flip Horizontal", "Ctrl+H", false},
                          Item{"mnuEditFIV", "Flip Vertcal", "Ctrl+U", false},
                          Item{"mnuEditGraph", "Graph", "Ctrl+G", true},
                          Item{"mnuEditSelAll", "Select All", "Ctrl+A", true}, Item{"popCut", "Cut", "", false},
                          Item{"popCopy", "Copy", "", false}, Item{"popPaste", "Paste", "", false},
                          Item{"popFIH", "Flip Horizontal", "", false}, Item{"popFIV", "Flip Vertical", "", false},
                          Item{"popExpImgAs", "Export Work As", "", true}}) {
        QAction* action = main().Item(i.name);
        EXPECT_EQ(action->text(), QString::fromLatin1(i.caption)) << i.name;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(i.shortcut))) << i.name;
        EXPECT_EQ(action->isEnabled(), i.on) << i.name;
    }
    // Separators after Redo, Paste, Flip Vertcal and Graph; in the context
    // menu after Paste.
    auto layout = [this](const char* menu) {
        // Writes a menu as one line of object names, with "-" for a separator, so that a single
        // comparison covers order, completeness and grouping.
        QStringList names;
        for (QAction* action : main().Menu(QString::fromLatin1(menu))->actions())
            names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return names.join(QLatin1Char(' '));
    };
    EXPECT_EQ(layout("mnuEdit"), QStringLiteral("mnuEditUndo mnuEditRedo - mnuEditCut mnuEditCopy mnuEditPaste - "
                                                "mnuEditFIH mnuEditFIV - mnuEditGraph - mnuEditSelAll"));
    EXPECT_EQ(layout("mnuPopup"), QStringLiteral("popCut popCopy popPaste - popFIH popFIV popExpImgAs"));
}
