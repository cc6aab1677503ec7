// What the designer shows after a real CSV Plot, as pictures to look at
// (set ZV_SCREENSHOTS to a folder).
#include "DesignerFixture.h"

#include "graph/SideBarRules.h"
#include "import/SourceCommands.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/FormRegistry.h"
#include "support/DesignerAccess.h"
#include "support/RoadSteps.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using platform::Load;

// Gives these tests their own suite name on top of the shared fixture, which supplies the chooser,
// the designer, the chart and the scripted dialogs they drive.
class DesignerLookTest : public DesignerFixture {};

TEST_F(DesignerLookTest, ACsvFileThroughTheChooserToTheDesigner) {
    InstallSkins();
    // The answer is queued before the command runs, because the command asks for its file through
    // the scripted dialogs and there is no user to wait for.
    dialogs.fileAnswers.push_back(testing_support::TestData("csv/co2-ppm_co2-annmean-mlo.csv"));
    platform::CommonDialog dialog;
    import::CsvCommand(dialog);
    auto& prompt = Load<import::frmDelimeter>();
    testing_support::PressEnter(prompt.txtDelimeter);
    Load<import::frmImportShow>().cmdNext->click();

    graph::frmAcceptData& c = chooser();
    c.listCol->SetListIndex(0);  // Year
    c.cmdAddItem->click();
    // Index 0 again, yet another column: adding Year took it off the list, so the next one moved
    // up to the top.
    c.listCol->SetListIndex(0);  // Mean
    c.cmdAddValue->click();
    c.opt2dLine->click();
    c.cmdPlot->click();

    graph::frmGraph& d = designer();
    // Ends the test when no designer came up, as the rest reads its chart and clicks its links.
    ASSERT_TRUE(d.isVisible());
    main().resize(1280, 880);  // a desktop's main window, larger than the test screen
    // With one row a year from 1959 on, 67 rows end at 2025; a heading line taken for data would
    // make them 68.
    EXPECT_EQ(chart().RowCount(), 67);
    EXPECT_EQ(chart().Grid().RowLabelAt(0), QStringLiteral("1959"));
    EXPECT_TRUE(dialogs.messages.empty());
    testing_support::SaveScreenshot(main(), QStringLiteral("designer-csv-2d-line"));
    for (const graph::GraphTypeLink& link : graph::GraphTypeLinks()) {
        // The item is looked up by key on the Graph Type bar and passed to the form's handler, so
        // the keys of the link table and of the bar must agree.
        d.vbeGraph_ItemClick(*DesignerUi(d).vbeGraph->Bars().Item(graph::kBarGraphType)->Items().Item(QString::fromLatin1(link.key)));
        EXPECT_EQ(chart().ChartType(), link.code);
        testing_support::SaveScreenshot(main(), QStringLiteral("designer-csv-") + QString::fromLatin1(link.key));
    }
}

TEST_F(DesignerLookTest, EverySettingsPanelOpenAlone) {
    InstallSkins();
    graph::frmGraph& d = PlotSales(chooser().Opt3dBar);
    main().resize(1280, 880);
    // Without animation a bar has its final height at once, so no picture catches it half open.
    DesignerUi(d).vbeGraph->SetAnimated(false);
    for (int position = graph::kBarGraphMode; position <= graph::kBarGraphProperties; ++position) {
        platform::ExplorerBar& bar = *DesignerUi(d).vbeGraph->Bars().Item(position);
        // The bar is opened first and the handler called after it, since the handler settles which
        // other bars close.
        bar.SetExpanded(true);
        d.vbeGraph_BarClick(bar);
        QApplication::processEvents();  // the bar's content settles
        testing_support::SaveScreenshot(*DesignerUi(d).vbeGraph, QStringLiteral("designer-panel-%1").arg(position));
    }
    // Comes after the loop because this click puts the colour bar in the side bar's place and
    // hides the side bar that the loop takes pictures of.
    d.vbeGraph_BarClick(*DesignerUi(d).vbeGraph->Bars().Item(graph::kBarColorSettings));
    EXPECT_TRUE(DesignerUi(d).vbeColors->Visible());
    testing_support::SaveScreenshot(main(), QStringLiteral("designer-colour-bar"));
}

// Every value figure of three series with Show Data, at the default size and
// larger, and the region names with the X grid at 8 and at 14 points.
TEST_F(DesignerLookTest, ValueFiguresRegionNamesAndTheXGrid) {
    InstallSkins();
    // Four regions by three series give twelve figures, with near pairs such as 120 and 118 or 60
    // and 58 whose labels stand at almost the same height.
    graph::frmGraph& d = Plot(MakeRecords({"Region", "North", "South", "East"}, {{"North America", "120", "118", "64"},
                                                                                 {"South America", "80", "83", "91"},
                                                                                 {"Europe", "95", "97", "40"},
                                                                                 {"Asia Pacific", "60", "58", "61"}}),
                              QStringLiteral("Region"),
                              {QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("East")});
    main().resize(1280, 880);
    DesignerUi(d).chkData->SetValue(1);
    DesignerUi(d).chkXgrid->SetValue(1);
    const struct {
        const char* name;
        double values, names;
    } looks[] = {{"designer-values-8pt-names-8pt", 8, 8}, {"designer-values-14pt-names-14pt", 14, 14}};
    for (const auto& look : looks) {
        d.SetFontSizeVals(look.values);
        d.Font_SizeX(look.names);
        QApplication::processEvents();
        testing_support::ExpectShowsAWindow(testing_support::Screenshot(main(), QString::fromLatin1(look.name)), main());
    }
    // The same figures on 3D bars: each beside its own bar, not over another's.
    platform::ExplorerBar* types = DesignerUi(d).vbeGraph->Bars().Item(graph::kBarGraphType);
    ASSERT_NE(types, nullptr);
    d.vbeGraph_ItemClick(*types->Items().Item(QStringLiteral("1d")));
    // The loop left the figures at 14 points, so they are set back to 8 here; the region names
    // stay at 14.
    d.SetFontSizeVals(8);
    QApplication::processEvents();
    testing_support::ExpectShowsAWindow(testing_support::Screenshot(main(), QStringLiteral("designer-3d-bar-values-8pt")),
                                        main());
}

