// A project made on the real road (CSV import, column choice, Plot, the
// designer's settings, OK) and saved as a template comes back the same on
// every way of opening it, and hands the canvas the same page.
#include "DesignerFixture.h"
#include "ListEntries.h"
#include "graph/BoxNumbers.h"
#include "graph/frmAcceptData.h"
#include "graph/SideBarRules.h"
#include "graph/frmGraph.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "platform/chart/ChartCodes.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/PictureBox.h"
#include "platform/widgets/PictureButton.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "shell/TemplateFile.h"
#include "shell/frmOptionsNew.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "state/PageSetup.h"
#include "state/Settings.h"
#include "support/DesignerAccess.h"
#include "support/ProgramSandbox.h"
#include "support/RoadSteps.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using platform::Load;
namespace pc = platform::chart;

namespace {

// What the user sees of a project in the designer, and what OK gives the canvas.
struct ProjectState {
    // DesignerState fills these fields by position, so a field added or moved here has to be added
    // or moved there too. Two neighbouring fields of the same type that trade places would still
    // compile.
    int chartType = -1;
    bool seriesInRows = false, legend = false, xGrid = false, secondAxis = false;
    int showData = 0, labelLocation = -1;
    QStringList items, values;
    int records = 0, chartRows = 0, chartColumns = 0;
    // The chart's pair runs width then height, the page's pair height then width. An empty
    // optional never equals a number, so a box that loses its number on the way through the file
    // makes the comparison fail.
    std::optional<double> chartWidth, chartHeight, pageHeight, pageWidth;
    int orientation = -1, sizeOption = -1;

    // The defaulted comparison covers a newly added field without further work, and it is exact
    // for the sizes: a box that comes back rounded counts as different.
    bool operator==(const ProjectState&) const = default;
};

// Takes the snapshot from the live chart, the chooser's lists and the designer's boxes, not from
// the settings store, so it shows what opening a project really put on the forms. The chart needs
// at least one series, because the label position is read from series 1.
ProjectState DesignerState() {
    graph::frmGraph& d = Load<graph::frmGraph>(false);
    const pc::ChartModel& chart = DesignerUi(d).MSChart1->Chart();
    const graph::frmAcceptData& chooser = Load<graph::frmAcceptData>(false);
    // The second axis is stored in the snapshot as shown, the opposite of the scale's Hide. The
    // record count comes from the imported table and the row and column counts from the chart, so
    // a table that came back without reaching the chart is noticed.
    return {chart.ChartType(),
            chart.Plot().DataSeriesInRow(),
            chart.ShowLegend(),
            chart.Plot().Axis(pc::kAxisX).Grid().MajorPen().Drawn(),
            !chart.Plot().Axis(pc::kAxisY2).Scale().Hide(),
            DesignerUi(d).chkData->Value(),
            DesignerUi(d).MSChart1->Chart().Plot().SeriesCollection().Item(1).DataPoints(pc::kAllPoints).DataPointLabel().LocationType(),
            Entries(*chooser.lstItemLabel),
            Entries(*chooser.lstValues),
            static_cast<int>(state::ImportedTable().RowCount()),
            chart.RowCount(),
            chart.ColumnCount(),
            graph::BoxNumber(DesignerUi(d).txtWidth->text()),
            graph::BoxNumber(DesignerUi(d).txtHeight->text()),
            graph::BoxNumber(DesignerUi(d).txtCHeight->text()),
            graph::BoxNumber(DesignerUi(d).txtCWidth->text()),
            DesignerUi(d).cmbOri->ListIndex(),
            DesignerUi(d).cmbSizeOpts->ListIndex()};
}

// The page OK handed to the canvas.
struct CanvasPage {
    // Height comes first: the wide A3 page of the first test reads {11.69, 16.54, ...}, 11.69
    // inches high and 16.54 wide.
    double height, width;
    QString paperSize, paperOrientation;
    bool operator==(const CanvasPage&) const = default;
};

// Runs the designer's OK handler and then reads the shared page setup, so a call changes the
// program's state as well as reporting it. Where a test takes its snapshot before or after this
// call therefore matters.
CanvasPage PageAfterOk() {
    Load<graph::frmGraph>(false).cmdOk_Click();
    return {state::Page().Setup().heightInches, state::Page().Setup().widthInches, state::Page().Setup().paperSizeCode, state::Page().Setup().paperOrientation};
}

// The value of the last pair with the key in the store.
QString StoredValue(const QString& key) {
    const state::SettingsStore& store = state::Store();
    // lstRef and lstVars run in parallel, one index for a key and its value. A key may occur more
    // than once and the latest pair counts: with Legend at 0 and again at 2, the value at 2 is
    // returned. An absent key gives a null string, which compares equal to an empty one.
    const qsizetype at = store.lstRef.lastIndexOf(key);
    return at < 0 ? QString() : store.lstVars[at];
}

}  // namespace

class SavedProjectTest : public testing_support::ProgramSandbox {
protected:
    // Start screen, CSV, Enter on the preset delimiter, Next; Year as the
    // items, Mean and Uncertainty as the values, 2D lines, Plot.
    void PlotCo2() {
        // The answer has to be queued before the click that asks for a file.
        dialogs.fileAnswers.push_back(testing_support::TestData("csv/co2-ppm_co2-annmean-mlo.csv"));
        Load<shell::frmOptionsNew>(false).cmdCsv->click();
        testing_support::PressEnter(Load<import::frmDelimeter>(false).txtDelimeter);
        Load<import::frmImportShow>(false).cmdNext->click();
        graph::frmAcceptData& chooser = Load<graph::frmAcceptData>(false);
        // The steps below choose columns by position, so the order of the list is settled first. A
        // failed ASSERT leaves only this helper; the calling test then goes on to its own check
        // that the designer is visible.
        ASSERT_EQ(Entries(*chooser.listCol), (QStringList{"Year", "Mean", "Uncertainty"}));
        // Only Year is selected by hand. The two cmdAddValue clicks rely on the chooser offering
        // the next remaining column by itself, Mean and then Uncertainty.
        chooser.listCol->SetListIndex(0);
        chooser.cmdAddItem_Click();
        chooser.cmdAddValue_Click();
        chooser.cmdAddValue_Click();
        chooser.opt2dLine->SetValue(true);
        chooser.cmdPlot_Click();
    }
};

TEST_F(SavedProjectTest, ProjectSavedAfterOkReopensWhereItsUserLeftIt) {
    // An empty path starts the program without a project.
    Restart(QString());
    PlotCo2();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    graph::frmGraph& d = Load<graph::frmGraph>(false);
    ASSERT_TRUE(d.isVisible());
    // The user's settings: series in rows, an X grid, the second Y axis, the
    // values shown, no legend, a chart of 7 x 5 inches, an A3 page turned to
    // landscape.
    DesignerUi(d).optColRow->SetValue(true);
    DesignerUi(d).chkXgrid->SetValue(1);
    DesignerUi(d).chkYaxis->SetValue(1);
    DesignerUi(d).chkData->SetValue(1);
    DesignerUi(d).optLegendOff->SetValue(true);
    // Width and height differ, so a pair swapped in saving or loading cannot pass unnoticed.
    DesignerUi(d).txtWidth->setText(QStringLiteral("7"));
    DesignerUi(d).txtHeight->setText(QStringLiteral("5"));
    // These are list positions, not paper codes. Position 1 of the sizes reaches the page as paper
    // code "8" and position 1 of the orientations as "2", while the store keeps the positions
    // themselves, "1" and "1".
    DesignerUi(d).cmbSizeOpts->SetListIndex(1);
    DesignerUi(d).cmbOri->SetListIndex(1);
    const CanvasPage page = PageAfterOk();
    // Taken after OK, so anything OK changes in the designer belongs to what the reopened project
    // has to match.
    const ProjectState saved = DesignerState();
    // Fixed values are checked before the round trip, since two snapshots that were both empty or
    // both wrong would still be equal.
    EXPECT_EQ(saved.chartType, pc::kLine2D);
    EXPECT_EQ(saved.values, (QStringList{"Mean", "Uncertainty"}));
    EXPECT_EQ(saved.records, 67);
    EXPECT_EQ(saved.labelLocation, pc::kLabelAbove);
    EXPECT_EQ(page, (CanvasPage{11.69, 16.54, "8", "2"}));  // A3's own size, laid wide
    // Under the keys projects have always had, in their format.
    EXPECT_EQ(StoredValue(QStringLiteral("CanvasHeight")), QStringLiteral("11.69"));
    EXPECT_EQ(StoredValue(QStringLiteral("CanvasWidth")), QStringLiteral("16.54"));
    EXPECT_EQ(StoredValue(QStringLiteral("CanvasOri")), QStringLiteral("1"));
    EXPECT_EQ(StoredValue(QStringLiteral("SizeOpt")), QStringLiteral("1"));

    const QString path = root.filePath(QStringLiteral("co2 project.ztv"));
    dialogs.fileAnswers.push_back(path);
    ASSERT_TRUE(shell::SaveTemplateAs());
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();

    // Each opening begins with its own Restart, so none inherits forms from the one before. Only
    // the first passes the path; the other two depend on the save having entered the project in
    // the recent list and on that list outliving a restart.
    const std::pair<const char*, std::function<void()>> openings[] = {
        {"command line", [&] { Restart(path); }},
        {"start screen's recent bar",
         [&] {
             Restart(QString());
             platform::ExplorerBar* recent = Load<shell::frmOptionsNew>(false).vbeExist->Bars().Item(1);
             ASSERT_NE(recent, nullptr);
             // Makes sure the entry about to be clicked is the saved project, listed by its file
             // name without the extension.
             ASSERT_EQ(recent->Items().Item(1)->Text(), QStringLiteral("co2 project"));
             Load<shell::frmOptionsNew>(false).vbeExist->ItemClick(*recent->Items().Item(1));
         }},
        {"File > Open Recent",
         [&] {
             Restart(QString());
             // The menu counts from 0 where the bar's items are asked for from 1; both mean the
             // latest project.
             Load<shell::MDImain>(false).mnuOpenRecentVal_Click(0);
         }},
    };
    for (const auto& [name, open] : openings) {
        SCOPED_TRACE(name);
        open();
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        // Asked before the Load below, so the answer speaks of what the opening did and not of
        // what the test's own Load may do.
        ASSERT_TRUE(platform::IsLoaded<graph::frmGraph>());
        graph::frmGraph& reopened = Load<graph::frmGraph>(false);
        EXPECT_TRUE(reopened.isVisible());
        EXPECT_EQ(reopened.WindowState(), platform::vbMaximized);
        testing_support::SaveScreenshot(Load<shell::MDImain>(false), QStringLiteral("reopened-project"));
        // Compared before OK is pressed again, so that OK cannot put right something the opening
        // left wrong.
        EXPECT_EQ(DesignerState(), saved);
        // OK again: the same page for the canvas, the legend still off.
        EXPECT_EQ(PageAfterOk(), page);
        // The switches are stored in two forms: Legend, GraphMode and DataBar as True or False,
        // XGrid as 1. GraphMode is True for series in rows.
        EXPECT_EQ(StoredValue(QStringLiteral("Legend")), QStringLiteral("False"));
        EXPECT_EQ(StoredValue(QStringLiteral("GraphMode")), QStringLiteral("True"));
        EXPECT_EQ(StoredValue(QStringLiteral("XGrid")), QStringLiteral("1"));
        EXPECT_EQ(StoredValue(QStringLiteral("DataBar")), QStringLiteral("True"));
    }
}

// The pie chosen in the designer is one pie of all the records; the
// template draws it the same, and so does every later switch to the pie.
TEST_F(SavedProjectTest, APieStaysOnePieOfAllRecordsWhenReopened) {
    Restart(QString());
    const QString csv = root.filePath(QStringLiteral("regions.csv"));
    WriteFile(csv, "Region,Sales\r\nNorth,30\r\nSouth,50\r\nEast,20\r\n");
    testing_support::ImportCsv(dialogs, csv, QStringLiteral(","));
    testing_support::PlotChartOf(QStringLiteral("Region"), {QStringLiteral("Sales")}, &graph::frmAcceptData::Opt2dPie);
    graph::frmGraph& d = Load<graph::frmGraph>(false);
    ASSERT_TRUE(d.isVisible());
    // This reference belongs to the designer of this run; after Restart the chart is fetched anew.
    const pc::ChartModel& chart = DesignerUi(d).MSChart1->Chart();
    ASSERT_EQ(chart.ChartType(), pc::kPie2D);
    EXPECT_TRUE(chart.Plot().DataSeriesInRow());
    // With the series in rows, three records of one value column make 3 series of 1 point. A
    // series is a slice and a point is a pie, so the other orientation would give 1 series of 3
    // points: three pies of one slice each.
    EXPECT_EQ(chart.SeriesCount(), 3);  // three slices
    EXPECT_EQ(chart.PointCount(), 1);   // of one pie
    const ProjectState saved = DesignerState();
    // Picture and snapshot are taken before OK, so the reopened pie is held to what the user saw
    // on plotting.
    const QImage picture = DesignerUi(d).MSChart1->RenderImage();
    PageAfterOk();

    const QString path = root.filePath(QStringLiteral("regions.ztv"));
    dialogs.fileAnswers.push_back(path);
    ASSERT_TRUE(shell::SaveTemplateAs());
    Restart(path);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    graph::frmGraph& reopened = Load<graph::frmGraph>(false);
    ASSERT_TRUE(reopened.isVisible());
    EXPECT_EQ(DesignerState(), saved);
    // Image equality covers the size as well as the pixels, so a chart drawn at another size fails
    // too.
    EXPECT_EQ(DesignerUi(reopened).MSChart1->RenderImage(), picture);
    testing_support::SaveScreenshot(Load<shell::MDImain>(false), QStringLiteral("reopened-pie"));

    // Later switches: either orientation option, a bar and back to the pie.
    const pc::ChartModel& again = DesignerUi(reopened).MSChart1->Chart();
    DesignerUi(reopened).optColRow->SetValue(true);
    EXPECT_TRUE(again.Plot().DataSeriesInRow());
    DesignerUi(reopened).optRowCol->SetValue(true);
    EXPECT_TRUE(again.Plot().DataSeriesInRow());
    // The store keeps the option the user chose, not the orientation the pie imposes. That is why
    // the bar chosen next has its series in columns.
    EXPECT_EQ(StoredValue(QStringLiteral("GraphMode")), QStringLiteral("False"));
    platform::ExplorerBar* types = DesignerUi(reopened).vbeGraph->Bars().Item(graph::kBarGraphType);
    ASSERT_NE(types, nullptr);
    reopened.vbeGraph_ItemClick(*types->Items().Item(QStringLiteral("1a")));
    EXPECT_FALSE(again.Plot().DataSeriesInRow());  // the bar follows the option
    reopened.vbeGraph_ItemClick(*types->Items().Item(QStringLiteral("1c")));
    EXPECT_TRUE(again.Plot().DataSeriesInRow());
    // The option still says columns here, yet the picture equals the first one: the pie's
    // orientation overrides the option without changing it.
    EXPECT_EQ(DesignerUi(reopened).MSChart1->RenderImage(), picture);
}

// The styling a user gives the chart comes back from the saved project:
// palette and typed colours, borders, axis titles and value limits.
TEST_F(SavedProjectTest, StylingSavedWithTheProjectComesBack) {
    Restart(QString());
    PlotCo2();
    graph::frmGraph& d = Load<graph::frmGraph>(false);
    ASSERT_TRUE(d.isVisible());
    // With its box empty, the button leads to the palette; the Y colour below takes the other
    // road, a typed value applied by the button.
    DesignerUi(d).txtXCol->clear();
    DesignerUi(d).cmdXCol->Click();
    // The expected colour is read from the palette picture itself, and the check below makes sure
    // the pixel really lies on a red swatch.
    const QColor red = DesignerUi(d).picColor->Picture().pixelColor(7, 15);  // the first swatch of the full colours
    ASSERT_GT(red.red(), 200);
    // The click on the palette carries no position, so the colour has to be hovered first.
    ASSERT_TRUE(HoverPalette(d, red));
    DesignerUi(d).picColor->Click();
    // Leading zeros may be left out: FF00 reads as 00FF00, red 0, green 255, blue 0. The reopened
    // box shows the same short form.
    DesignerUi(d).txtYCol->setText(QStringLiteral("FF00"));
    DesignerUi(d).cmdYCol->Click();
    DesignerUi(d).optGB->SetValue(1);
    // The list positions serve as the chart's frame codes, so the index set here can be compared
    // directly with the frame's style after reopening.
    DesignerUi(d).cmbGBorder->SetListIndex(pc::kFrameThickOuter);
    DesignerUi(d).optLB->SetValue(1);
    DesignerUi(d).cmbLBorder->SetListIndex(pc::kFrameDouble);
    // The spaces around the title are deliberate: the chart's title comes back trimmed, as "Year".
    DesignerUi(d).txtXTitle->setText(QStringLiteral(" Year "));
    DesignerUi(d).txtYTitle->setText(QStringLiteral("CO2 (ppm)"));
    DesignerUi(d).cmdTitle->Click();
    // One click on cmdSet takes all four boxes together, so they are filled before it.
    DesignerUi(d).txtMinLim->setText(QStringLiteral("300"));
    DesignerUi(d).txtMaxLim->setText(QStringLiteral("450"));
    DesignerUi(d).txtMinDiv->setText(QStringLiteral("2"));
    DesignerUi(d).txtMaxDiv->setText(QStringLiteral("3"));
    DesignerUi(d).cmdSet->Click();
    PageAfterOk();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    // Copied by value, so it can still be compared after the restart. Checking it before the save
    // tells a colour that was never applied from one lost in the file.
    const QColor typedY = DesignerUi(d).MSChart1->Chart().Plot().Axis(pc::kAxisY).Pen().Color().ToQColor();
    ASSERT_EQ(typedY, QColor(0, 255, 0));
    const QString path = root.filePath(QStringLiteral("styled.ztv"));
    dialogs.fileAnswers.push_back(path);
    ASSERT_TRUE(shell::SaveTemplateAs());

    Restart(path);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    graph::frmGraph& r = Load<graph::frmGraph>(false);
    const pc::ChartPlot& plot = DesignerUi(r).MSChart1->Chart().Plot();
    EXPECT_EQ(plot.Axis(pc::kAxisX).Pen().Color().ToQColor(), red);
    // A colour picked from the palette also ends up as text in the box that was cleared, in the
    // form HexVals gives it.
    EXPECT_EQ(DesignerUi(r).txtXCol->text(), graph::frmGraph::HexVals(red.red(), red.green(), red.blue()));
    EXPECT_EQ(plot.Axis(pc::kAxisY).Pen().Color().ToQColor(), typedY);
    EXPECT_EQ(DesignerUi(r).txtYCol->text(), QStringLiteral("FF00"));
    EXPECT_EQ(plot.Backdrop().Frame().Style(), pc::kFrameThickOuter);
    EXPECT_EQ(DesignerUi(r).MSChart1->Chart().Legend().Backdrop().Frame().Style(), pc::kFrameDouble);
    EXPECT_EQ(DesignerUi(r).optGB->Value(), 1);
    EXPECT_EQ(DesignerUi(r).cmbLBorder->ListIndex(), pc::kFrameDouble);
    EXPECT_EQ(plot.Axis(pc::kAxisX).Title().Text(), QStringLiteral("Year"));
    EXPECT_EQ(plot.Axis(pc::kAxisY).Title().Text(), QStringLiteral("CO2 (ppm)"));
    const pc::AxisValueScale& scale = plot.Axis(pc::kAxisY).ValueScale();
    // The limits have to come back as a fixed scale, not as numbers beside an automatic one.
    EXPECT_FALSE(scale.Auto());
    EXPECT_EQ(scale.Minimum(), 300);
    EXPECT_EQ(scale.Maximum(), 450);
    EXPECT_EQ(scale.MinorDivision(), 2);
    EXPECT_EQ(scale.MajorDivision(), 3);
    testing_support::SaveScreenshot(Load<shell::MDImain>(false), QStringLiteral("reopened-styled-project"));
    testing_support::SaveScreenshot(*DesignerUi(r).MSChart1, QStringLiteral("reopened-styled-chart"));
    // The limit boxes and the title boxes show what the chart shows.
    EXPECT_EQ(DesignerUi(r).txtMaxLim->text(), QStringLiteral("450"));
    EXPECT_EQ(DesignerUi(r).txtYTitle->text(), QStringLiteral("CO2 (ppm)"));
    // With animation on, a screenshot could catch a bar half open.
    DesignerUi(r).vbeGraph->SetAnimated(false);
    for (int open : {graph::kBarGraphSettings, graph::kBarGraphProperties}) {
        // Leaves just one bar open for the picture; the loop relies on the bar numbers running
        // without a gap from kBarGraphType to kBarColorSettings.
        for (int bar = graph::kBarGraphType; bar <= graph::kBarColorSettings; ++bar)
            DesignerUi(r).vbeGraph->Bars().Item(bar)->SetExpanded(bar == open);
        // Lets pending layout and paint events run, so the picture shows the bars as just set.
        QApplication::processEvents();
        testing_support::SaveScreenshot(Load<shell::MDImain>(false), QStringLiteral("reopened-styled-bar-%1").arg(open));
    }
}
