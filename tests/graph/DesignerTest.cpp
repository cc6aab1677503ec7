// The designer's life cycle: what its load sets up, its layout in the main
// window, and leaving it by Cancel or by closing.
#include "DesignerFixture.h"
#include "graph/GraphGlobals.h"

#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "graph/BoxNumbers.h"
#include "import/frmImportShow.h"
#include "platform/chart/ChartCodes.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "shell/frmOptionsNew.h"
#include "state/Globals.h"
#include "state/PageSetup.h"
#include "state/Settings.h"
#include "support/DesignerAccess.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using platform::ControlHeight;
using platform::ControlWidth;
using platform::IsLoaded;
using platform::Load;
namespace pc = platform::chart;

class DesignerTest : public DesignerFixture {};

TEST_F(DesignerTest, AFreshDesignerAfterPlotHasTheLoadsDefaults) {
    graph::frmGraph& d = PlotSales();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Caption(), QStringLiteral("Plot Graph"));
    EXPECT_TRUE(state::gStepGraph);
    EXPECT_FALSE(state::gStepAcceptData);

    EXPECT_TRUE(chart().ShowLegend());
    EXPECT_TRUE(DesignerUi(d).optLegendOn->Value());
    EXPECT_FALSE(chart().Plot().DataSeriesInRow());
    EXPECT_TRUE(DesignerUi(d).optRowCol->Value());
    EXPECT_EQ(DesignerState(d).graphModeText, QStringLiteral("False"));
    EXPECT_TRUE(chart().Plot().Axis(pc::kAxisY2).Scale().Hide());
    EXPECT_FALSE(chart().Plot().Axis(pc::kAxisX).Grid().MajorPen().Drawn());
    EXPECT_FALSE(chart().Plot().Axis(pc::kAxisZ).Grid().MajorPen().Drawn());
    EXPECT_TRUE(DesignerUi(d).chkYgrid->Value());
    EXPECT_FALSE(DesignerUi(d).chkXgrid->Value());

    EXPECT_EQ(DesignerUi(d).cmbOri->Text(), QStringLiteral("Potrait"));
    EXPECT_EQ(DesignerUi(d).cmbSizeOpts->Text(), QStringLiteral("Custom"));
    EXPECT_EQ(state::Page().Setup().sizeOption, 4);
    EXPECT_EQ(state::Page().Setup().paperOrientation, QStringLiteral("1"));
    EXPECT_EQ(state::Page().Setup().orientation, 0);
    // The page is the screen and 2000 twips more each way; the boxes hold it in inches.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const double pageHeight = platform::units::PixelsToTwips(screen.height()) + 2000;
    const double pageWidth = platform::units::PixelsToTwips(screen.width()) + 2000;
    EXPECT_EQ(ControlHeight(*DesignerUi(d).page), pageHeight);
    EXPECT_EQ(ControlWidth(*DesignerUi(d).page), pageWidth);
    EXPECT_EQ(graph::BoxNumber(DesignerUi(d).txtCHeight->text()), graph::RoundToCents(pageHeight / 1440));
    EXPECT_EQ(graph::BoxNumber(DesignerUi(d).txtCWidth->text()), graph::RoundToCents(pageWidth / 1440));
    EXPECT_EQ(state::Page().Setup().heightInches, graph::RoundToCents(pageHeight / 1440));

    EXPECT_EQ(DesignerUi(d).txtWidth->text(), QStringLiteral("5.84"));
    EXPECT_EQ(DesignerUi(d).txtHeight->text(), QStringLiteral("4.09"));
    EXPECT_FLOAT_EQ(DesignerState(d).initialChartWidth, 8415 / 1440.0f);
    // The limit boxes show the scale of the chart Plot filled (North, South, East: 7 .. 36).
    EXPECT_EQ(DesignerUi(d).txtMinLim->text(), QStringLiteral("0"));
    EXPECT_EQ(DesignerUi(d).txtMaxLim->text(), QStringLiteral("40"));
    EXPECT_EQ(DesignerUi(d).txtMaxDiv->text(), QString::number(chart().Plot().Axis(pc::kAxisY).ValueScale().MajorDivision()));

    EXPECT_FALSE(DesignerUi(d).picRotate->isEnabled());  // a 2D graph
    EXPECT_FALSE(DesignerState(d).isPie);
    EXPECT_EQ(DesignerUi(d).cmbComp->currentIndex(), -1);
    EXPECT_EQ(DesignerUi(d).cmbComp->currentText(), QStringLiteral("Select"));
    EXPECT_EQ(DesignerUi(d).Combo2->Text(), QStringLiteral("1"));
    EXPECT_EQ(DesignerUi(d).Combo2->ListCount(), 100);
    EXPECT_GT(DesignerUi(d).Combo1->ListCount(), 0);
    EXPECT_EQ(DesignerUi(d).Combo3->Text(), QStringLiteral("Regular"));

    const QStringList pairs = StorePairs();
    EXPECT_TRUE(pairs.contains(QStringLiteral("Legend:True")));
    EXPECT_TRUE(pairs.contains(QStringLiteral("GraphMode:False")));
    for (const char* off : {"mnuFileRecent", "mnuFileSaveAs", "mnuFilePrint"}) EXPECT_FALSE(MenuEnabled(off)) << off;
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DesignerTest, ThreeDAndPieGraphsSetTheirFlagsAtLoad) {
    PlotSales();
    EXPECT_FALSE(DesignerUi(designer()).picRotate->isEnabled());
    platform::Unload<graph::frmGraph>(platform::kUnloadWithoutQuestion);

    PlotSales(chooser().opt3dSteps);
    EXPECT_TRUE(DesignerUi(designer()).picRotate->isEnabled());
    EXPECT_FALSE(DesignerState(designer()).isPie);
    platform::Unload<graph::frmGraph>(platform::kUnloadWithoutQuestion);

    Plot(MakeRecords({"Item", "V"}, {{"a", "1"}, {"b", "3"}}), QStringLiteral("Item"), {QStringLiteral("V")},
         chooser().Opt2dPie);
    EXPECT_TRUE(DesignerState(designer()).isPie);
    EXPECT_TRUE(chart().Plot().DataSeriesInRow());  // the load's Row/Column came before the pie's fill
}

TEST_F(DesignerTest, FollowsTheMainWindowsSize) {
    graph::frmGraph& d = PlotSales();
    main().resize(1400, 900);
    EXPECT_EQ(d.geometry(), d.parentWidget()->rect());
    const QWidget& area = *d.parentWidget();
    const double W = platform::units::PixelsToTwips(area.width()) + 120;
    const double H = platform::units::PixelsToTwips(area.height()) + 765;
    EXPECT_EQ(ControlWidth(*DesignerUi(d).Frame1), W - DesignerUi(d).vbeGraph->Width() - 400);
    EXPECT_EQ(ControlHeight(*DesignerUi(d).Frame1), H - 1335 - 1000);
    EXPECT_EQ(platform::ControlTop(*DesignerUi(d).Picture1), H - 1335 - 800);
    EXPECT_EQ(ControlWidth(*DesignerUi(d).Picture1), W);
    EXPECT_EQ(platform::ControlLeft(*DesignerUi(d).cmdOk), W - DesignerUi(d).vbeColors->Width() - 2500);
    EXPECT_EQ(platform::ControlLeft(*DesignerUi(d).vs), ControlWidth(*DesignerUi(d).Frame1) - ControlWidth(*DesignerUi(d).vs) - 20);
    EXPECT_EQ(platform::ControlTop(*DesignerUi(d).hs), ControlHeight(*DesignerUi(d).Frame1) - ControlHeight(*DesignerUi(d).hs));
    // The scroll ranges reach the whole page: its inches rounded, and two more.
    EXPECT_EQ(DesignerUi(d).vs->maximum(), graph::RoundHalfEven(ControlHeight(*DesignerUi(d).page) / 1440) + 2);
    EXPECT_EQ(DesignerUi(d).hs->maximum(), graph::RoundHalfEven(ControlWidth(*DesignerUi(d).page) / 1440) + 2);
}

// In a main window smaller than its layout the designer scrolls: OK and
// Cancel can always be brought into view, and a large window needs no
// scrolling at all.
TEST_F(DesignerTest, OkAndCancelStayWithinReachInASmallMainWindow) {
    graph::frmGraph& d = PlotSales();
    auto* view = d.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);

    main().resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(d.geometry(), d.parentWidget()->rect());
    for (QWidget* button : {static_cast<QWidget*>(DesignerUi(d).cmdOk), static_cast<QWidget*>(DesignerUi(d).cmdCancel)}) {
        view->ensureWidgetVisible(button, 0, 0);
        const QRect shown(button->mapTo(&d, QPoint(0, 0)), button->size());
        EXPECT_TRUE(view->viewport()->geometry().contains(shown)) << button->toolTip().toStdString();
        // Nothing of the window lies over it: a click there reaches it.
        EXPECT_EQ(d.childAt(shown.center()), button) << button->toolTip().toStdString();
    }
    // Back to a large window, the whole layout is on view again.
    main().resize(1280, 880);
    QApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
}

TEST_F(DesignerTest, QuitQuestionAnsweredNoKeepsEverything) {
    PlotSales();
    dialogs.messageAnswers = {platform::vbNo};
    EXPECT_FALSE(platform::Unload<graph::frmGraph>());
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Do you want to Quit / Quit"});
    EXPECT_EQ(dialogs.messages[0].style, platform::vbYesNo | platform::vbExclamation);
    EXPECT_TRUE(IsLoaded<graph::frmGraph>());
    EXPECT_TRUE(designer().isVisible());
    EXPECT_TRUE(state::gStepGraph);
    EXPECT_GT(state::Store().PairCount(), 0);
}

TEST_F(DesignerTest, QuitQuestionAnsweredYesReturnsToTheStartScreen) {
    PlotSales();
    dialogs.messageAnswers = {platform::vbYes};
    DesignerUi(designer()).cmdCancel->click();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Do you want to Quit / Quit"});
    EXPECT_FALSE(IsLoaded<graph::frmGraph>());
    EXPECT_FALSE(IsLoaded<graph::frmAcceptData>());
    EXPECT_FALSE(IsLoaded<import::frmImportShow>());
    EXPECT_EQ(state::Store().PairCount(), 0);
    EXPECT_FALSE(state::gStepGraph);
    EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
    EXPECT_FALSE(main().isVisible());
    for (const char* off : {"mnuFileSave", "mnuFileSaveAs", "mnuFilePrint"}) EXPECT_FALSE(MenuEnabled(off)) << off;
    EXPECT_TRUE(MenuEnabled("mnuFileOpen"));
}

TEST_F(DesignerTest, CancelAndCloseFromTheCanvasGoBackToIt) {
    PlotSales();
    designer().cmdOk_Click();
    ASSERT_TRUE(IsLoaded<canvas::frmCanvas>());
    // Edit > Graph: the designer again, over the hidden canvas.
    state::gEditingFromCanvas = true;
    for (QWidget* w : {static_cast<QWidget*>(&Load<canvas::frmCanvas>(false)),
                       static_cast<QWidget*>(&Load<canvas::frmToolbox>(false)),
                       static_cast<QWidget*>(&Load<canvas::frmToolOptions>(false))})
        w->hide();
    designer().Show();

    DesignerUi(designer()).cmdCancel->click();
    EXPECT_FALSE(designer().isVisible());
    EXPECT_TRUE(Load<canvas::frmCanvas>(false).isVisible());
    EXPECT_TRUE(Load<canvas::frmToolOptions>(false).isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    // Cancel waives nothing: a later close of this designer, away from the
    // canvas, asks its question.
    state::gEditingFromCanvas = false;
    dialogs.messageAnswers = {platform::vbNo};
    EXPECT_FALSE(platform::Unload<graph::frmGraph>());
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Do you want to Quit / Quit"});
    dialogs.messages.clear();
    state::gEditingFromCanvas = true;

    designer().Show();
    EXPECT_FALSE(platform::FormRegistry::Instance().Unload(&designer(), platform::vbFormControlMenu));
    EXPECT_TRUE(IsLoaded<graph::frmGraph>());
    EXPECT_FALSE(designer().isVisible());
    EXPECT_TRUE(Load<canvas::frmToolbox>(false).isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    // The close box does: every later close of this designer goes without
    // the question (and without the quit's clean-up).
    state::gEditingFromCanvas = false;
    EXPECT_TRUE(platform::Unload<graph::frmGraph>());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_GT(state::Store().PairCount(), 0);
}

// Whether the designer asks "Do you want to Quit" depends on the close
// alone, not on what other windows did while it was up: another step
// window closing leaves the user's Cancel asking.
TEST_F(DesignerTest, OtherWindowsClosingLeaveTheQuitQuestionAsked) {
    PlotSales();
    platform::Unload<import::frmImportShow>();
    dialogs.messageAnswers = {platform::vbNo};
    DesignerUi(designer()).cmdCancel->click();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Do you want to Quit / Quit"});
    EXPECT_TRUE(IsLoaded<graph::frmGraph>());
    EXPECT_TRUE(designer().isVisible());
}

// The main window's close at the designer asks its own question; on Yes
// the designer goes without asking again.
TEST_F(DesignerTest, ClosingTheMainWindowAsksOnce) {
    PlotSales();
    dialogs.messageAnswers = {platform::vbYes};
    EXPECT_TRUE(platform::FormRegistry::Instance().Unload(&main(), platform::vbFormControlMenu));
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Do you want to Quit / Quit Application"});
    EXPECT_FALSE(IsLoaded<graph::frmGraph>());
}
