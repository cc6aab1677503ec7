// A second chart made for a page that holds one already (Edit > Graph),
// and the undo ring around it, on the real road: a CSV file, the column
// chooser, the designer, the canvas and the Edit menu.
#include "CanvasFixture.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "graph/SideBarRules.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/forms/FormRegistry.h"
#include "platform/widgets/PictureButton.h"
#include "shell/TemplateFile.h"
#include "shell/frmOptionsNew.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/SettingsStore.h"
#include "state/StoreKeys.h"
#include "support/CanvasAccess.h"
#include "support/DesignerAccess.h"
#include "support/DesignerLook.h"
#include "support/RoadSteps.h"
#include "support/Screenshot.h"

#include <QCoreApplication>
#include <vector>
#include <gtest/gtest.h>

using platform::Load;

class EditGraphRoadTest : public CanvasFixture {
protected:
    // The designer with a bar chart of the CO2 means: from the CSV file on
    // the start screen's road, or from a project made that way (Plot, Done,
    // saved) and opened by its command line.
    void DesignBarChart(bool fromProject) {
        testing_support::ImportCsv(dialogs, testing_support::TestData("csv/co2-ppm_co2-annmean-mlo.csv"), ",");
        testing_support::PlotBarOf(QStringLiteral("Year"), QStringLiteral("Mean"));
        DesignerUi(Load<graph::frmGraph>(false)).cmbSizeOpts->SetListIndex(0);
        if (!fromProject) return;
        DesignerUi(Load<graph::frmGraph>(false)).cmdOk->click();
        CanvasUi(Load<canvas::frmCanvas>(false)).cmdConfirm->click();
        const QString project = root.filePath(QStringLiteral("co2.ztv"));
        dialogs.fileAnswers.push_back(project);
        ASSERT_TRUE(shell::SaveTemplateAs());
        Restart(project);
        main().resize(1280, 880);
    }
};

TEST_F(EditGraphRoadTest, UndoAfterAFurtherChartGivesThePageWithTheFirstChart) {
    for (const bool fromProject : {true, false}) {
        SCOPED_TRACE(fromProject ? "an opened project" : "a CSV file");
        DesignBarChart(fromProject);
        auto& designer = Load<graph::frmGraph>(false);
        ASSERT_TRUE(designer.isVisible()) << dialogs.MessageLog().join("; ").toStdString();
        DesignerUi(designer).cmdOk->click();  // Plot
        auto& canvas = Load<canvas::frmCanvas>(false);
        ASSERT_TRUE(canvas::ToolState().doneHold);
        CanvasUi(canvas).cmdConfirm->click();
        const QImage firstChart = CanvasUi(canvas).MainPic->Image().copy();

        // Edit > Graph, a 2D line, Plot: the line chart floats over the page.
        main().Item("mnuEditGraph")->trigger();
        ASSERT_TRUE(designer.isVisible());
        platform::ExplorerBar* types = DesignerUi(designer).vbeGraph->Bars().Item(graph::kBarGraphType);
        ASSERT_NE(types, nullptr);
        designer.vbeGraph_ItemClick(*types->Items().Item(QStringLiteral("1b")));
        ASSERT_EQ(DesignerUi(designer).MSChart1->Chart().ChartType(), platform::chart::kLine2D);
        DesignerUi(designer).cmdOk->click();
        ASSERT_EQ(&Load<canvas::frmCanvas>(false), &canvas);
        ASSERT_TRUE(canvas.isVisible());
        ASSERT_TRUE(CanvasUi(canvas).HoldGraph->isVisible());
        EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), firstChart);
        Drag(*CanvasUi(canvas).HoldGraph, QPoint(10, 10), QPoint(60, 420));  // below the first chart
        CanvasUi(canvas).cmdConfirm->click();
        const QImage bothCharts = CanvasUi(canvas).MainPic->Image().copy();
        ASSERT_NE(bothCharts, firstChart);
        EXPECT_EQ(CanvasUi(canvas).picIniBuf.Image(), firstChart);  // Restore Default still gives the first placement
        EXPECT_TRUE(enabled("mnuEditUndo"));
        EXPECT_FALSE(enabled("mnuEditRedo"));

        // Undo: the page as it was before the line chart, the bar chart on it.
        main().Item("mnuEditUndo")->trigger();
        EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), firstChart);
        EXPECT_FALSE(enabled("mnuEditUndo"));
        EXPECT_TRUE(enabled("mnuEditRedo"));
        testing_support::SaveScreenshot(main(), fromProject ? QStringLiteral("edit-graph-project-after-undo")
                                                            : QStringLiteral("edit-graph-after-undo"));
        // A second Undo has nothing further back: the page stays.
        main().Item("mnuEditUndo")->trigger();
        EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), firstChart);
        // Redo: both charts again.
        main().Item("mnuEditRedo")->trigger();
        EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), bothCharts);
        EXPECT_TRUE(enabled("mnuEditUndo"));
        EXPECT_FALSE(enabled("mnuEditRedo"));
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    }
}

TEST_F(EditGraphRoadTest, TheDesignersCancelReturnsToTheUnchangedCanvas) {
    DesignBarChart(false);
    auto& designer = Load<graph::frmGraph>(false);
    DesignerUi(designer).cmdOk->click();
    auto& canvas = Load<canvas::frmCanvas>(false);
    CanvasUi(canvas).cmdConfirm->click();
    const QImage firstChart = CanvasUi(canvas).MainPic->Image().copy();
    // A picture to paste, and Select All: both on before Edit > Graph.
    clipboard.SetImage(ChartPicture(QSize(60, 40)));
    canvas.CheckClipBoard();
    ASSERT_TRUE(enabled("mnuEditPaste"));
    ASSERT_TRUE(enabled("mnuEditSelAll"));
    const char* const canvasItems[] = {"mnuEditPaste", "mnuEditSelAll", "mnuEditGraph", "mnuViewTool",
                                       "mnuViewProp",  "mnuViewPane",   "mnuViewHori"};
    std::vector<bool> before;
    for (const char* item : canvasItems) before.push_back(enabled(item));

    main().Item("mnuEditGraph")->trigger();
    EXPECT_TRUE(designer.isVisible());
    EXPECT_EQ(designer.WindowState(), platform::vbMaximized);
    // Nothing of the canvas's Edit and View items acts on the hidden canvas:
    // they are off, so their keys (Ctrl+V, Ctrl+A) do nothing either.
    for (const char* item : canvasItems) EXPECT_FALSE(enabled(item)) << item;
    for (const char* item : {"mnuEditPaste", "mnuEditSelAll", "mnuViewTool"}) main().Item(item)->trigger();
    EXPECT_FALSE(canvas::ToolState().donePaste);
    EXPECT_FALSE(canvas::ToolState().selectAll);
    EXPECT_FALSE(Load<canvas::frmToolbox>(false).isVisible());
    testing_support::SaveScreenshot(main(), QStringLiteral("edit-graph-designer-menus"));
    for (QWidget* window : {static_cast<QWidget*>(&canvas), static_cast<QWidget*>(&Load<canvas::frmToolbox>(false)),
                            static_cast<QWidget*>(&Load<canvas::frmToolOptions>(false))})
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    EXPECT_TRUE(state::gCanvasReentered);
    EXPECT_TRUE(state::gEditingFromCanvas);

    DesignerUi(designer).cmdCancel->click();
    EXPECT_FALSE(designer.isVisible());
    EXPECT_TRUE(canvas.isVisible());
    EXPECT_FALSE(CanvasUi(canvas).HoldGraph->isVisible());
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), firstChart);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    // Back on the canvas, its items are as it left them.
    std::vector<bool> after;
    for (const char* item : canvasItems) after.push_back(enabled(item));
    EXPECT_EQ(after, before);

    // Through the designer's OK: one chart floats, and Done places only it.
    main().Item("mnuEditGraph")->trigger();
    main().Item("mnuEditPaste")->trigger();
    DesignerUi(designer).cmdOk->click();
    EXPECT_TRUE(canvas::ToolState().doneHold);
    EXPECT_FALSE(canvas::ToolState().donePaste);
    EXPECT_TRUE(enabled("mnuEditPaste"));
}

// The start screen loaded behind a step (Help > Content owns the guide's
// window by it; the designer's Cancel shows its top buttons) leaves that
// step as it is: in the designer, closing the main window still asks; on
// the canvas, the main window's resize still lays the canvas out; and the
// recent-projects bar, read when the start screen comes back, lists a
// project saved meanwhile.
TEST_F(EditGraphRoadTest, TheStartScreenLoadedBehindAStepLeavesTheStep) {
    DesignBarChart(false);
    auto& designer = Load<graph::frmGraph>(false);
    ASSERT_TRUE(state::gStepGraph);
    ASSERT_TRUE(state::gSrcCsv);
    main().Item("mnuHelpContent")->trigger();
    EXPECT_EQ(processes.opened.size(), 1);
    EXPECT_TRUE(state::gStepGraph);
    EXPECT_FALSE(state::gStepStart);
    EXPECT_TRUE(state::gSrcCsv);
    dialogs.messageAnswers.push_back(platform::vbNo);
    int cancel = 0;
    main().Form_QueryUnload(cancel, 0);
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Do you want to Quit / Quit Application"});
    EXPECT_EQ(cancel, 1);
    dialogs.messages.clear();

    DesignerUi(designer).cmdOk->click();
    auto& canvas = Load<canvas::frmCanvas>(false);
    CanvasUi(canvas).cmdConfirm->click();
    for (const bool byHelp : {false, true}) {
        SCOPED_TRACE(byHelp ? "Help > Content" : "the designer's Cancel");
        if (byHelp) {
            main().Item("mnuHelpContent")->trigger();
        } else {
            main().Item("mnuEditGraph")->trigger();
            DesignerUi(designer).cmdCancel->click();
        }
        EXPECT_TRUE(state::gStepCanvas);
        EXPECT_FALSE(state::gStepStart);
        const int before = canvas.width();
        main().resize(main().width() - 200, main().height());
        QCoreApplication::processEvents();
        EXPECT_NEAR(canvas.width(), before - 200, 1);
    }

    const QString project = root.filePath(QStringLiteral("later.ztv"));
    dialogs.fileAnswers.push_back(project);
    ASSERT_TRUE(shell::SaveTemplateAs());
    dialogs.messageAnswers.push_back(platform::vbYes);  // "Do you want to quit"
    canvas.picCancel_Click();
    auto& start = Load<shell::frmOptionsNew>(false);
    ASSERT_TRUE(start.isVisible());
    EXPECT_TRUE(state::gStepStart);
    const platform::ExplorerBar* recent = start.vbeExist->Bars().Item(1);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->Items().Item(1)->ToolTipText(), project);
}

// A graph type chosen in a designer reached by Edit > Graph and then left by
// Cancel or by its close box reaches neither the saved template nor the
// designer's next showing: both keep the bar chart the canvas shows.
TEST_F(EditGraphRoadTest, ACancelledDesignerSessionLeavesTheProjectAsItWas) {
    DesignBarChart(false);
    auto& designer = Load<graph::frmGraph>(false);
    DesignerUi(designer).cmdOk->click();
    CanvasUi(Load<canvas::frmCanvas>(false)).cmdConfirm->click();
    const QString barType = QString::number(platform::chart::kBar2D);
    ASSERT_TRUE(state::Store().lstRef.contains(QString::fromLatin1(state::keys::GraphType)));
    platform::ExplorerBar* types = DesignerUi(designer).vbeGraph->Bars().Item(graph::kBarGraphType);
    ASSERT_NE(types, nullptr);
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "Cancel");
        main().Item("mnuEditGraph")->trigger();
        designer.vbeGraph_ItemClick(*types->Items().Item(QStringLiteral("1h")));  // 2D Area
        ASSERT_EQ(DesignerUi(designer).MSChart1->Chart().ChartType(), platform::chart::kArea2D);
        if (closeBox) designer.close();
        else DesignerUi(designer).cmdCancel->click();
        EXPECT_FALSE(designer.isVisible());
        EXPECT_EQ(DesignerUi(designer).MSChart1->Chart().ChartType(), platform::chart::kBar2D);
        const QString project = root.filePath(closeBox ? QStringLiteral("closed.ztv") : QStringLiteral("cancelled.ztv"));
        dialogs.fileAnswers.push_back(project);
        ASSERT_TRUE(shell::SaveTemplateAs());
        EXPECT_TRUE(QString::fromLatin1(ReadFile(project)).contains(QStringLiteral("\r\nGraphType:") + barType + "\r\n"))
            << ReadFile(project).constData();
        EXPECT_FALSE(QString::fromLatin1(ReadFile(project))
                         .contains(QStringLiteral("GraphType:") + QString::number(platform::chart::kArea2D)));
    }
}

// Styling typed in a designer reached by Edit > Graph and then left by
// Cancel or by its close box leaves nothing behind: the store, the styling,
// the chart and every panel box are as they were before Edit > Graph, and
// the project saved after a later OK reopens as the chart the canvas shows.
TEST_F(EditGraphRoadTest, ACancelledStylingLeavesTheDesignerAsTheCanvasShowsIt) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "Cancel");
        Restart(QString());
        DesignBarChart(false);
        auto& designer = Load<graph::frmGraph>(false);
        graph::DesignerControls& ui = DesignerUi(designer);
        ui.cmdOk->click();
        CanvasUi(Load<canvas::frmCanvas>(false)).cmdConfirm->click();
        const state::SettingsStore store = state::Store();
        const graph::ChartStyling styling = designer.Styling();
        const testing_support::DesignerLook before = testing_support::LookOfDesigner(designer);

        main().Item("mnuEditGraph")->trigger();
        ui.txtXTitle->setText(QStringLiteral("Year of the mean"));
        ui.cmdTitle->Click();
        ui.txtXValCol->setText(QStringLiteral("FF"));
        ui.cmdXVCol->Click();
        ASSERT_NE(designer.Styling(), styling);
        if (closeBox) designer.close();
        else ui.cmdCancel->click();
        EXPECT_FALSE(designer.isVisible());
        EXPECT_EQ(state::Store().lstRef, store.lstRef);
        EXPECT_EQ(state::Store().lstVars, store.lstVars);
        EXPECT_TRUE(designer.Styling() == styling);
        testing_support::ExpectSameLook(before, testing_support::LookOfDesigner(designer),
                                        QStringLiteral("cancelled-styling"));

        main().Item("mnuEditGraph")->trigger();
        ui.cmdOk->click();
        auto& canvas = Load<canvas::frmCanvas>(false);
        const QImage canvasChart = CanvasUi(canvas).HoldGraph->Picture().copy();
        CanvasUi(canvas).cmdConfirm->click();
        const QString project = root.filePath(QStringLiteral("cancelled-styling.ztv"));
        dialogs.fileAnswers.push_back(project);
        ASSERT_TRUE(shell::SaveTemplateAs());
        const QString saved = QString::fromLatin1(ReadFile(project));
        EXPECT_FALSE(saved.contains(QStringLiteral("Year of the mean"))) << saved.toStdString();
        EXPECT_FALSE(saved.contains(QStringLiteral("XLCol:"))) << saved.toStdString();
        Restart(project);
        const QImage reopened = DesignerUi(Load<graph::frmGraph>(false)).MSChart1->RenderImage();
        EXPECT_EQ(testing_support::DifferentPixels(reopened, canvasChart), 0);
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    }
}
