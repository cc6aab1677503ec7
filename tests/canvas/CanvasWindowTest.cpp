/*
 * Drives the canvas window through closing a project and starting a new one, then through its
 * layout, scrolling, page size, restore and paste rules. The two parameterised suites share one
 * table type: a case's dialog answers are queued, the command runs, and the prompts, loaded forms
 * and saved flag are compared with the case. Answers must be queued before the command, because
 * the dialogs take them while it runs. Project state lives in globals, so tests set those flags by
 * hand once the chart is in place.
 */
#include "CanvasFixture.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "shell/frmOptionsNew.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "support/CanvasAccess.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using canvas::frmCanvas;
using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;
using platform::vbCancel;
using platform::vbNo;
using platform::vbYes;

class CanvasWindowTest : public CanvasFixture {
protected:
    // IsLoaded is asked first for each form, and && stops at the first failure, so Load is not
    // called for an options form that is gone.
    bool atStartScreen() const {
        return !platform::IsLoaded<frmCanvas>() && !platform::IsLoaded<canvas::frmToolbox>() &&
               !platform::IsLoaded<canvas::frmToolOptions>() && platform::IsLoaded<shell::frmOptionsNew>() &&
               platform::Load<shell::frmOptionsNew>(false).isVisible();
    }
    // Keeps the order in which the boxes appeared, so comparing it with a case checks both which
    // questions were asked and their sequence.
    QStringList titles() const {
        QStringList list;
        for (const auto& m : dialogs.messages) list << m.title;
        return list;
    }
};

// How the project ends, as the user answers.
struct LeaveCase {
    const char* name;
    // Written to gProjectSaved before the command runs; it decides which questions the user gets.
    bool saved;
    // One entry for each message box, used in the order the boxes open.
    std::vector<int> answers;
    std::optional<QString> templateFile;  // the save dialog's answer; nothing: cancelled
    // Titles expected, in order. A missing or an extra question fails the case.
    QStringList prompts;
    bool leaves;
    // Expected gProjectSaved afterwards. It does not follow from leaving: a close after a
    // successful save expects false, a New after one expects true.
    bool savedAfter;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of the object's raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class CloseTest : public CanvasWindowTest, public ::testing::WithParamInterface<LeaveCase> {};
class NewTest : public CanvasWindowTest, public ::testing::WithParamInterface<LeaveCase> {};

namespace {

// Adds to the queues without clearing them. One file answer is queued even for cases that should
// never open the save dialog; there the list of prompts shows how far the questions went.
void script(platform::ScriptedDialogService& dialogs, const LeaveCase& c, const QString& folder) {
    for (int a : c.answers) dialogs.messageAnswers.push_back(a);
    dialogs.fileAnswers.push_back(c.templateFile ? std::optional<QString>(folder + "/" + *c.templateFile)
                                                 : std::nullopt);
}

}  // namespace

TEST_P(CloseTest, AnswersDecide) {
    const LeaveCase& c = GetParam();
    frmCanvas& canvas = PlacedChart();
    // Set after the chart is placed, so the case's value is the last one written before the click.
    state::gProjectSaved = c.saved;
    // One setting makes the store non-empty, so the count below can tell the outcomes apart: 0
    // after leaving, 1 after staying.
    state::AppendSetting(QStringLiteral("Legend"), QStringLiteral("True"));
    script(dialogs, c, root.path());
    canvas.picCancel_Click();

    EXPECT_EQ(titles(), c.prompts);
    EXPECT_EQ(atStartScreen(), c.leaves);
    EXPECT_EQ(state::gProjectSaved, c.savedAfter);
    if (c.templateFile && c.leaves) {
        EXPECT_TRUE(QFileInfo::exists(root.filePath(*c.templateFile)));
    }
    if (c.leaves) {
        EXPECT_FALSE(main().isVisible());
        EXPECT_FALSE(state::gStepCanvas);
        EXPECT_EQ(state::Store().PairCount(), 0);
        EXPECT_FALSE(clipboard.HasImage());
        // The next project starts with the project menus off.
        for (const char* off : {"mnuEdit", "mnuView", "mnuFileSave", "mnuFileExport", "mnuFilePrev"})
            EXPECT_FALSE(enabled(off)) << off;
    } else {
        // Staying must cost nothing: the form is still loaded and the setting added above is still
        // there.
        EXPECT_TRUE(platform::IsLoaded<frmCanvas>());
        EXPECT_EQ(state::Store().PairCount(), 1);
    }
}

// vbNo has opposite effects here. For a saved project it answers the exit question and the canvas
// stays; for an unsaved one it declines the save and the canvas closes. A cancelled save dialog
// stops the close, as vbCancel does.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseTest,
    ::testing::Values(
        LeaveCase{"SavedNo", true, {vbNo}, {}, {"Exit Message"}, false, true},
        LeaveCase{"SavedYes", true, {vbYes}, {}, {"Exit Message"}, true, true},
        LeaveCase{"UnsavedCancel", false, {vbCancel}, {}, {"Save Settings"}, false, false},
        LeaveCase{"UnsavedYesSaveCancelled", false, {vbYes}, {}, {"Save Settings"}, false, false},
        LeaveCase{"UnsavedYesSaved", false, {vbYes}, QString("p.ztv"), {"Save Settings"}, true, false},
        LeaveCase{"UnsavedNo", false, {vbNo}, {}, {"Save Settings"}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(NewTest, AnswersDecide) {
    const LeaveCase& c = GetParam();
    // The designer is loaded but hidden, so there is a form that New can unload, or leave in the
    // registry when the user backs out.
    DesignerStandIn& designer = platform::Load<DesignerStandIn>(false);
    designer.hide();
    frmCanvas& canvas = PlacedChart();
    state::gProjectSaved = c.saved;
    script(dialogs, c, root.path());
    // File > New reaches the canvas by name.
    main().mnuFileNew_Click();

    EXPECT_EQ(titles(), c.prompts);
    EXPECT_EQ(atStartScreen(), c.leaves);
    EXPECT_EQ(state::gProjectSaved, c.savedAfter);
    if (c.leaves) {
        // The designer of the old project goes too.
        EXPECT_EQ(platform::FormRegistry::Instance().Find(QStringLiteral("frmGraph")), nullptr);
        for (const char* off : {"mnuView", "mnuEdit", "mnuFileNew", "mnuFileExport", "mnuFileImport", "mnuFilePrev"})
            EXPECT_FALSE(enabled(off)) << off;
    } else {
        // The canvas reference is used only in this branch, since leaving unloads the form it
        // refers to.
        EXPECT_TRUE(canvas.isVisible());
        EXPECT_NE(platform::FormRegistry::Instance().Find(QStringLiteral("frmGraph")), nullptr);
    }
}

// The first question is asked whether or not the project is saved, and a No there ends the matter.
// After a Yes, an unsaved project brings the save question, so its cases queue two answers; a
// saved one leaves after a single Yes.
INSTANTIATE_TEST_SUITE_P(
    Answers, NewTest,
    ::testing::Values(
        LeaveCase{"No", false, {vbNo}, {}, {"Create New"}, false, false},
        LeaveCase{"UnsavedCancel", false, {vbYes, vbCancel}, {}, {"Create New", "Save Settings"}, false, false},
        LeaveCase{"UnsavedNoLeavesWithoutSaving", false, {vbYes, vbNo}, {}, {"Create New", "Save Settings"}, true, false},
        LeaveCase{"SavedAsksOnce", true, {vbYes}, {}, {"Create New"}, true, true},
        LeaveCase{"UnsavedYesSaveCancelled", false, {vbYes, vbYes}, {}, {"Create New", "Save Settings"}, false, false},
        LeaveCase{"UnsavedYesSaved", false, {vbYes, vbYes}, QString("n.ztv"), {"Create New", "Save Settings"}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasWindowTest, StaleEditFlagsDoNotReachTheNextProject) {
    PlacedChart();
    // Edit > Graph, and the designer's Cancel back to the canvas: both flags
    // stay set; then the project is closed.
    state::gEditingFromCanvas = state::gCanvasReentered = true;
    // A saved project brings one question on closing, so the single Yes below is enough.
    state::gProjectSaved = true;
    dialogs.messageAnswers = {vbYes};
    platform::Load<frmCanvas>(false).picCancel_Click();
    EXPECT_FALSE(state::gEditingFromCanvas);
    EXPECT_FALSE(state::gCanvasReentered);

    // The next project's first chart, cancelled, goes back to the designer.
    frmCanvas& next = HandOverChart(ChartPicture());
    // Were the re-entry flag still set, this would count as the cancel of a further chart, which
    // keeps the canvas open.
    next.cmdUnDone_Click();
    EXPECT_FALSE(platform::IsLoaded<frmCanvas>());
}

TEST_F(CanvasWindowTest, ToolWindowsLoadDisabledBesideTheCanvas) {
    frmCanvas& canvas = HandOverChart(ChartPicture());
    const auto& toolbox = platform::Load<canvas::frmToolbox>(false);
    const auto& options = platform::Load<canvas::frmToolOptions>(false);
    EXPECT_FALSE(toolbox.isEnabled());
    EXPECT_FALSE(options.isEnabled());
    EXPECT_EQ(toolbox.Caption(), QStringLiteral("ToolBox"));
    EXPECT_EQ(options.Caption(), QStringLiteral("Canvas Options"));
    EXPECT_EQ(canvas.Caption(), QStringLiteral("Canvas"));
    // The buttons are numbered from 1, and none is pressed while the chart still waits for Done or
    // Cancel.
    for (int i = 1; i <= canvas::frmToolbox::kButtons; ++i) EXPECT_EQ(toolbox.ButtonValue(i), 0) << i;

    // Laid out side by side inside the main window (whole pixels apart).
    EXPECT_EQ(canvas.Top(), 0);
    // The tolerance of 15 twips is one pixel, the most that rounding to whole pixels should shift
    // an edge.
    EXPECT_NEAR(canvas.Left(), toolbox.Left() + toolbox.Width(), 15);
    EXPECT_NEAR(canvas.Width(), main().Width() - toolbox.Width() - options.Width() - 200, 15);
    EXPECT_NEAR(canvas.Height(), main().Height() - 500, 15);
    EXPECT_NEAR(options.Left(), toolbox.Width() + canvas.Width(), 15);

    // The main window's resize lays the canvas out again.
    main().resize(1500, 900);
    // The expected width is worked out from the main window's new size, so the layout rule is
    // checked rather than a fixed number.
    canvas.ResizeMyParent();
    EXPECT_NEAR(canvas.Width(), main().Width() - toolbox.Width() - options.Width() - 200, 15);
}

TEST_F(CanvasWindowTest, ScrollBarsMoveThePageAnInchAStep) {
    frmCanvas& canvas = PlacedChart();
    // A step is 1440 twips, one inch: value 3 gives -3 * 1440 = -4320. The ruler moves with the
    // page, or its marks would no longer match it.
    CanvasUi(canvas).HScroll1->setValue(3);
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).MainPic), -4320);
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).hScale), -4320);
    CanvasUi(canvas).HScroll1->setValue(0);
    // At 0 the page goes back to its resting margin, 120 across and 550 down, and not to 0. The
    // margin is not added to the other positions.
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).MainPic), 120);
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).hScale), 120);
    CanvasUi(canvas).VScroll1->setValue(1);
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).MainPic), -1440);
    CanvasUi(canvas).VScroll1->setValue(0);
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).MainPic), 550);

    // With "Resize Manually" ticked the page handle follows the page.
    platform::Load<canvas::frmToolOptions>(false).chkManual->SetValue(1);
    // The handle sits on the page's lower right corner: two steps down put the top at -2880, and
    // the height of 16833.6 twips brings the handle to 13953.6. The horizontal bar is still at 0,
    // so the left margin of 120 counts.
    CanvasUi(canvas).VScroll1->setValue(2);
    EXPECT_TRUE(CanvasUi(canvas).lowerrightM->isVisibleTo(&canvas));
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).lowerrightM), -2880 + 11.69 * 1440);  // A4's own 11.69 x 8.24
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).lowerrightM), 120 + 8.24 * 1440);
}

// At their maxima the scroll bars bring the page's far edges into the frame:
// the part inch past A4's last whole inch (8.24, 11.69) can be reached.
TEST_F(CanvasWindowTest, ScrollBarsReachThePagesFarEdges) {
    for (const int orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        DesignerPage a4;
        a4.orientation = static_cast<int16_t>(orientation);
        frmCanvas& canvas = HandOverChart(ChartPicture(), a4);
        // The first round checks the maxima set when the canvas loads, the second those that
        // SetScrollMax1 works out from the page size in inches.
        for (const bool loadMaxima : {true, false}) {
            // Then as a page-size change sets them.
            if (!loadMaxima)
                platform::Load<canvas::frmToolOptions>(false).SetScrollMax1(ControlWidth(*CanvasUi(canvas).MainPic) / 1440,
                                                                            ControlHeight(*CanvasUi(canvas).MainPic) / 1440);
            CanvasUi(canvas).HScroll1->setValue(CanvasUi(canvas).HScroll1->maximum());
            CanvasUi(canvas).VScroll1->setValue(CanvasUi(canvas).VScroll1->maximum());
            // Without this a maximum of 0 could pass on a page that happened to fit.
            EXPECT_GT(CanvasUi(canvas).HScroll1->maximum(), 0);
            // The vertical bar's left edge ends the visible frame, so the page's right edge must
            // not lie beyond it. The horizontal bar's top edge does the same for the height.
            EXPECT_LE(ControlLeft(*CanvasUi(canvas).MainPic) + ControlWidth(*CanvasUi(canvas).MainPic), ControlLeft(*CanvasUi(canvas).VScroll1))
                << loadMaxima;
            EXPECT_LE(ControlTop(*CanvasUi(canvas).MainPic) + ControlHeight(*CanvasUi(canvas).MainPic), ControlTop(*CanvasUi(canvas).HScroll1))
                << loadMaxima;
        }
        // Closes the canvas so that the next orientation goes through a fresh load; marked as
        // saved, it needs just one answer.
        dialogs.messageAnswers = {platform::vbYes};
        state::gProjectSaved = true;
        canvas.picCancel_Click();
    }
}

TEST_F(CanvasWindowTest, PageSizeLimits) {
    frmCanvas& canvas = PlacedChart();
    auto& options = platform::Load<canvas::frmToolOptions>(false);
    // Height comes first and width second. 27 high and 23 wide are already too much, while 26.99
    // by 22.99 below is accepted.
    options.SetFormSize(27, 10);
    options.SetFormSize(20, 23);
    EXPECT_EQ(dialogs.MessageLog(),
              (QStringList{"Overflow / Canvas Size Error", "Overflow / Canvas Size Error"}));
    // The second call's height of 20 was within the limit, yet the page keeps its old height: one
    // bad side refuses the whole call.
    EXPECT_DOUBLE_EQ(ControlHeight(*CanvasUi(canvas).MainPic), 11.69 * 1440);  // A4's own height
    options.SetFormSize(26.99, 22.99);
    EXPECT_NEAR(ControlHeight(*CanvasUi(canvas).MainPic), 26.99 * 1440, 1e-6);
    EXPECT_NEAR(ControlWidth(*CanvasUi(canvas).MainPic), 22.99 * 1440, 1e-6);
    // Here the width comes first, the reverse of SetFormSize.
    options.SetScrollMax1(22.99, 26.99);
    EXPECT_EQ(CanvasUi(canvas).HScroll1->maximum(), 19);
    EXPECT_EQ(CanvasUi(canvas).VScroll1->maximum(), 23);
}

TEST_F(CanvasWindowTest, RestoreDefaultBeforeAnyChartGivesAWhitePage) {
    frmCanvas& canvas = HandOverChart(ChartPicture());
    // Puts something on the page first, so a restore that did nothing would fail the comparison
    // with white.
    CanvasUi(canvas).MainPic->PaintPicture(ChartPicture(QSize(40, 40)), 0, 0);
    dialogs.messageAnswers = {vbYes};
    canvas.picClear_Click();
    const QImage page = CanvasUi(canvas).MainPic->Image();
    EXPECT_EQ(page.size(), QSize(791, 1122));  // A4's 8.24 x 11.69 inches at 96 dpi
    // Made in the page's own format, because QImage compares the format as well as the pixels.
    QImage white(page.size(), page.format());
    white.fill(Qt::white);
    EXPECT_EQ(page, white);
}

TEST_F(CanvasWindowTest, PasteFollowsTheClipboardButIsNeverSwitchedOff) {
    frmCanvas& canvas = PlacedChart();
    // Handing over a chart switches Paste on, so it is switched off by hand to see what an empty
    // clipboard does.
    main().Item("mnuEditPaste")->setEnabled(false);
    canvas.CheckClipBoard();
    EXPECT_FALSE(enabled("mnuEditPaste"));
    clipboard.SetImage(ChartPicture(QSize(10, 10)));
    canvas.CheckClipBoard();
    EXPECT_TRUE(enabled("mnuEditPaste"));
    EXPECT_TRUE(enabled("popPaste"));
    clipboard.Clear();
    // The clipboard is empty again as in the first check, but this time Paste stays on:
    // CheckClipBoard leaves the item as it finds it when there is no image.
    canvas.CheckClipBoard();
    EXPECT_TRUE(enabled("mnuEditPaste"));
}
