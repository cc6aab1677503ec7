// The designer's switches: "Show Data" and its labels, the grid boxes, the
// second Y axis, the legend options and the series orientation, on the
// chart and in the settings store, and as a reopened project replays them.
#include "DesignerFixture.h"

#include "graph/GraphGlobals.h"
#include "graph/SeriesLabels.h"
#include "graph/SideBarRules.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/explorerbar/ExplorerBarControl.h"
#include "state/Settings.h"
#include "support/DesignerAccess.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

namespace pc = platform::chart;

// Ticks, clicks or sets the designer's switches on a plotted chart, then compares the chart model,
// the designer's own flags and the pairs in the settings store. The fixture tests begin with
// PlotSales, which plots the chart and hands back the designer under test. Forward tests go from a
// box or option to chart and store; the replay tests go the other way, feeding saved pairs through
// ReplayStyling and reading the boxes and the chart. The store lives on through a test, so a check
// on its whole content needs ClearSettings first. One plain TEST runs the label loop on a bare
// chart model, with no designer.
class DesignerSwitchesTest : public DesignerFixture {
protected:
    // Series are numbered from 1. One label object is read per series, the one reached through
    // kAllPoints, so a check here says nothing about single points.
    const pc::PointLabel& label(int series) {
        return chart().Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel();
    }
    // Where every series' labels stand (one entry per series).
    std::vector<int> locations() {
        // Entry 0 belongs to series 1, since the loop counts from 1 and appends.
        std::vector<int> all;
        for (int s = 1; s <= chart().SeriesCount(); ++s) all.push_back(label(s).LocationType());
        return all;
    }
    // Hands the item straight to the designer's click handler, with no mouse event. The result of
    // Item is dereferenced unchecked, so the key must be one of the graph type bar's items.
    void clickLink(const char* key) {
        platform::ExplorerBar& types = *DesignerUi(designer()).vbeGraph->Bars().Item(graph::kBarGraphType);
        designer().vbeGraph_ItemClick(*types.Items().Item(QString::fromLatin1(key)));
    }
};

TEST_F(DesignerSwitchesTest, ShowDataWritesValuesOnEverySeriesOfABarChart) {
    graph::frmGraph& d = PlotSales();
    ASSERT_EQ(chart().SeriesCount(), 3);
    // Only series 2 gets another size, so the 10 expected below shows that the tick overwrites a
    // font that was set earlier.
    chart().Plot().SeriesCollection().Item(2).DataPoints(pc::kAllPoints).DataPointLabel().Font().SetSize(16);
    DesignerUi(d).chkData->click();
    EXPECT_EQ(locations(), (std::vector<int>{pc::kLabelAbove, pc::kLabelAbove, pc::kLabelAbove}));
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(label(s).Component(), pc::kLabelValue);
        EXPECT_EQ(label(s).Font().Size(), 10.0f);  // whatever size it had
    }
    // Values on bars raise dataShown and showVal; percentages on a pie raise dataShown and
    // pieValsShown instead.
    EXPECT_TRUE(DesignerState(d).dataShown && DesignerState(d).showVal);
    EXPECT_FALSE(DesignerState(d).pieValsShown);
    // ValuesOf gives a list, so comparing with a list of one also rules out a second DataBar pair.
    EXPECT_EQ(ValuesOf("DataBar"), QStringList{"True"});
    // The grid and second axis are switched on for the picture; nothing below checks them.
    DesignerUi(d).chkXgrid->click();
    DesignerUi(d).chkYaxis->click();
    testing_support::SaveScreenshot(main(), QStringLiteral("designer-bars-values-grids-y2"));

    DesignerUi(d).chkData->click();
    EXPECT_EQ(locations(), (std::vector<int>{pc::kLabelNone, pc::kLabelNone, pc::kLabelNone}));
    EXPECT_FALSE(DesignerState(d).dataShown || DesignerState(d).showVal || DesignerState(d).pieValsShown);
    // Unticking stores "False" in place of "True"; the key is not simply dropped.
    EXPECT_EQ(ValuesOf("DataBar"), QStringList{"False"});
    EXPECT_TRUE(ValuesOf("DataPie").isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DesignerSwitchesTest, ShowDataWritesWholePercentagesInsideThePieSlices) {
    graph::frmGraph& d = PlotSales(chooser().Opt2dPie);
    DesignerUi(d).chkData->SetValue(1);
    for (int s = 1; s <= chart().SeriesCount(); ++s) {
        EXPECT_EQ(label(s).LocationType(), pc::kLabelInside);
        EXPECT_EQ(label(s).Component(), pc::kLabelPercent);
        // The format has no decimals: a share of 25.6 percent is written as 26%.
        EXPECT_EQ(label(s).PercentFormat(), QStringLiteral("0%"));
    }
    EXPECT_TRUE(DesignerState(d).pieValsShown && DesignerState(d).dataShown);
    EXPECT_EQ(ValuesOf("DataPie"), QStringList{"True"});
    testing_support::SaveScreenshot(main(), QStringLiteral("designer-pie-percentages"));
    EXPECT_TRUE(ValuesOf("DataBar").isEmpty());
}

// The box follows the type the side bar switched to, not the type the
// column chooser plotted.
TEST_F(DesignerSwitchesTest, APieSwitchedToBarsShowsValuesAndStoresDataBar) {
    graph::frmGraph& d = PlotSales(chooser().Opt2dPie);
    // Guards the starting point: without a pie first, the switch to bars below would prove
    // nothing.
    ASSERT_TRUE(graph::gIsPie);
    clickLink("1a");
    // The tick has to come after the link, because the label form is chosen for the graph type in
    // force when the box changes.
    DesignerUi(d).chkData->SetValue(1);
    EXPECT_EQ(chart().ChartType(), pc::kBar2D);
    EXPECT_EQ(label(1).LocationType(), pc::kLabelAbove);
    EXPECT_EQ(ValuesOf("DataBar"), QStringList{"True"});
    EXPECT_TRUE(ValuesOf("DataPie").isEmpty());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
}

// A chart that refuses the labels is told once; the box's state is stored
// all the same.
TEST_F(DesignerSwitchesTest, ARefusedLabelPlaceIsToldOnceAndTheKeyStillWritten) {
    graph::frmGraph& d = PlotSales(chooser().Opt2dPie);
    DesignerState(d).isPie = false;  // the designer takes the pie for bars: values above the slices are refused
    DesignerUi(d).chkData->SetValue(1);
    // One message in the log, not one per series. Entries read "text / title".
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Unable to Show Data / " + platform::ProgramTitle()});
    EXPECT_EQ(ValuesOf("DataBar"), QStringList{"True"});

    // Emptied so that the last check counts just the messages of the two ShowValsOnPie calls.
    dialogs.messages.clear();
    d.ShowValsOnPie(true);
    // The same call is made on each side of this switch: on the pie it is silent, on bars it gives
    // the one message expected below.
    clickLink("1a");
    d.ShowValsOnPie(true);  // percentages inside bars
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Pie Chart is not Selected / " + platform::ProgramTitle()});
}

// The first refusal ends the loop: the series before it keep their labels,
// the ones after it are not tried.
TEST(SeriesLabelsTest, TheFirstRefusalEndsTheLoopAndIsReturned) {
    pc::ChartModel chart;
    chart.SetColumnCount(3);
    int tried = 0;
    const auto labelOf = [&](int series) -> pc::PointLabel& {
        // Counted before the refusal, so the refused series is included: series 1 and 2 make 2,
        // and a third call would show as 3.
        ++tried;
        // The error is thrown while the label is being fetched, so the loop has to catch around
        // labelOf as well as around the writing.
        if (series == 2) pc::ThrowLabelLocationRefused();
        return chart.Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel();
    };
    // The last member is a function that receives the label's font; series 1 ends at size 10
    // through it.
    const graph::LabelForm form{pc::kLabelAbove, pc::kLabelValue, true, [](pc::VtFont& f) { f.SetSize(10); }};
    EXPECT_EQ(graph::WriteSeriesLabels(3, labelOf, form), pc::kErrLabelLocationRefused);
    EXPECT_EQ(tried, 2);
    const pc::PointLabel& first = chart.Plot().SeriesCollection().Item(1).DataPoints(pc::kAllPoints).DataPointLabel();
    EXPECT_EQ(first.LocationType(), pc::kLabelAbove);
    EXPECT_EQ(first.Font().Size(), 10.0f);
    EXPECT_EQ(chart.Plot().SeriesCollection().Item(3).DataPoints(pc::kAllPoints).DataPointLabel().LocationType(),
              pc::kLabelNone);
    // An empty font function is allowed: series 1 gets through with it, and the code returned
    // still comes from series 2.
    EXPECT_EQ(graph::WriteSeriesLabels(3, labelOf, {pc::kLabelNone, pc::kLabelValue, false, {}}),
              pc::kErrLabelLocationRefused);
}

TEST_F(DesignerSwitchesTest, GridBoxesReplaceTheirKeyAndLeaveOtherPairsAlone) {
    graph::frmGraph& d = PlotSales();
    // Differs from the box's key in case alone. It must survive, which shows that keys are matched
    // with case.
    state::AppendSetting(QStringLiteral("xgrid"), QStringLiteral("7"));
    for (int i = 0; i < 3; ++i) DesignerUi(d).chkXgrid->click();  // on, off, on
    // The old pair is removed and the new one added at the end, not changed in place, so it now
    // stands behind xgrid:7.
    EXPECT_EQ(StorePairs().last(), QStringLiteral("XGrid:1"));
    EXPECT_EQ(PairsWithKey("XGrid"), 1);
    EXPECT_TRUE(StorePairs().contains(QStringLiteral("xgrid:7")));
    EXPECT_TRUE(chart().Plot().Axis(pc::kAxisX).Grid().MajorPen().Drawn());

    // Two pairs from an opened template: only the first goes.
    state::ClearSettings();
    state::AppendSetting(QStringLiteral("XGrid"), QStringLiteral("first"));
    state::AppendSetting(QStringLiteral("XGrid"), QStringLiteral("second"));
    // The box was left on by the three clicks above, so this click turns it off and stores 0.
    DesignerUi(d).chkXgrid->click();
    EXPECT_EQ(StorePairs(), (QStringList{"XGrid:second", "XGrid:0"}));

    const struct {
        platform::VbCheckBox* box;
        const char* key;
        int axis;
    } grids[] = {{DesignerUi(d).chkYgrid, "YGrid", pc::kAxisY}, {DesignerUi(d).chkY2grid, "Y2Grid", pc::kAxisY2}, {DesignerUi(d).chkZGrid, "ZGrid", pc::kAxisZ}};
    // The grids need not start alike, so each round reads the state first and expects the
    // opposite: a grid that was drawn must go and store "0", one that was not must appear and
    // store "1".
    for (const auto& grid : grids) {
        SCOPED_TRACE(grid.key);
        const bool before = chart().Plot().Axis(grid.axis).Grid().MajorPen().Drawn();
        grid.box->click();
        EXPECT_NE(chart().Plot().Axis(grid.axis).Grid().MajorPen().Drawn(), before);
        EXPECT_EQ(ValuesOf(grid.key), QStringList{before ? "0" : "1"});
    }
    // A greyed box (2, only from code) neither changes the chart nor stores.
    state::ClearSettings();
    const bool yGrid = chart().Plot().Axis(pc::kAxisY).Grid().MajorPen().Drawn();
    // 2 is not zero, so a handler that merely tested for non-zero would take it for a tick. The
    // store was emptied just before, so even one write would be seen.
    DesignerUi(d).chkYgrid->SetValue(2);
    DesignerUi(d).chkYaxis->SetValue(2);
    EXPECT_EQ(chart().Plot().Axis(pc::kAxisY).Grid().MajorPen().Drawn(), yGrid);
    EXPECT_TRUE(chart().Plot().Axis(pc::kAxisY2).Scale().Hide());
    EXPECT_TRUE(StorePairs().isEmpty());
}

TEST_F(DesignerSwitchesTest, SecondAxisLegendAndOrientation) {
    graph::frmGraph& d = PlotSales();
    EXPECT_TRUE(chart().Plot().Axis(pc::kAxisY2).Scale().Hide());
    DesignerUi(d).chkYaxis->click();
    // The box and the chart's property run opposite ways: a ticked box means Hide is false.
    EXPECT_FALSE(chart().Plot().Axis(pc::kAxisY2).Scale().Hide());
    EXPECT_EQ(ValuesOf("Y2Axis"), QStringList{"True"});

    // Column/Row under "Hide Legend ": series in rows, the legend stays hidden.
    DesignerUi(d).optLegendOff->SetValue(true);
    DesignerUi(d).optColRow->SetValue(true);
    EXPECT_TRUE(chart().Plot().DataSeriesInRow());
    EXPECT_FALSE(chart().ShowLegend());
    EXPECT_EQ(ValuesOf("GraphMode"), QStringList{"True"});
    EXPECT_EQ(ValuesOf("Legend"), QStringList{"False"});
    DesignerUi(d).optLegendOn->SetValue(true);
    DesignerUi(d).optRowCol->SetValue(true);
    EXPECT_FALSE(chart().Plot().DataSeriesInRow());
    EXPECT_TRUE(chart().ShowLegend());
    EXPECT_EQ(ValuesOf("GraphMode"), QStringList{"False"});

    // The setters change the chart alone; SetLegend only appends.
    state::ClearSettings();
    // Called directly, LegendsOff hides the legend but leaves the "on" option selected, so option
    // and chart may differ after a setter.
    d.LegendsOff();
    EXPECT_FALSE(chart().ShowLegend());
    EXPECT_TRUE(DesignerUi(d).optLegendOn->Value());
    d.SetY2Axis(false);
    EXPECT_TRUE(StorePairs().isEmpty());
    // Both pairs say True while the chart's legend is hidden, so the value is not taken from the
    // chart. The second call adds a duplicate, where the boxes would replace their pair.
    d.SetLegend(QString());
    d.SetLegend(QString());
    EXPECT_EQ(StorePairs(), (QStringList{"Legend:True", "Legend:True"}));
    EXPECT_FALSE(chart().ShowLegend());
}

TEST_F(DesignerSwitchesTest, TheHiddenDefaultOptionGivesTheDefaultLookOnAWhiteBackdrop) {
    graph::frmGraph& d = PlotSales();
    // Legend, backdrop and one axis label are moved away from the default look first, so that each
    // check after the option can fail.
    d.LegendsOff();
    chart().Backdrop().Fill().SetStyle(pc::kFillNone);
    chart().Plot().Axis(pc::kAxisX).Labels().Item(1).Font().SetSize(30);
    DesignerUi(d).optdef->SetValue(true);
    EXPECT_TRUE(chart().ShowLegend());
    EXPECT_EQ(chart().Backdrop().Fill().Style(), pc::kFillBrush);
    EXPECT_EQ(chart().Backdrop().Fill().Brush().FillColor().ToQColor(), QColor(Qt::white));
    // Only says that the 30 is gone; the default size itself is not fixed here.
    EXPECT_NE(chart().Plot().Axis(pc::kAxisX).Labels().First().Font().Size(), 30.0f);
}

// A reopened project shows its switches and labels as saved (the
// orientation comes back with the graph type, before the styling).
TEST_F(DesignerSwitchesTest, ReplayShowsTheSavedSwitchesAndLabels) {
    graph::frmGraph& d = PlotSales();
    // Hidden first, so that the replayed Legend:True has something to change.
    d.LegendsOff();
    // YGrid:0 matters most: that grid is on after a plot, so the replay must also switch things
    // off.
    ReplayStyling({"Legend:True", "XGrid:1", "YGrid:0", "Y2Grid:1", "ZGrid:1", "Y2Axis:True",
            "DataBar:True"});
    EXPECT_TRUE(chart().ShowLegend());
    EXPECT_TRUE(DesignerUi(d).optLegendOn->Value());
    // Naming std::pair in the first element fixes the list's type; the others can then be bare
    // braces.
    for (auto [box, value] : {std::pair{DesignerUi(d).chkXgrid, 1}, {DesignerUi(d).chkYgrid, 0}, {DesignerUi(d).chkY2grid, 1}, {DesignerUi(d).chkZGrid, 1},
                              {DesignerUi(d).chkYaxis, 1}, {DesignerUi(d).chkData, 1}})
        EXPECT_EQ(box->Value(), value) << box->text().toStdString();
    EXPECT_FALSE(chart().Plot().Axis(pc::kAxisY).Grid().MajorPen().Drawn());
    EXPECT_TRUE(chart().Plot().Axis(pc::kAxisY2).Grid().MajorPen().Drawn());
    EXPECT_FALSE(chart().Plot().Axis(pc::kAxisY2).Scale().Hide());
    // Builds one expected entry per series, so the check holds for whatever number of series was
    // plotted.
    EXPECT_EQ(locations(), std::vector<int>(chart().SeriesCount(), pc::kLabelAbove));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DesignerSwitchesTest, ASavedDataBarFalseReopensUntickedAndStaysFalse) {
    graph::frmGraph& d = PlotSales();
    ReplayStyling({"DataBar:False"});
    EXPECT_EQ(DesignerUi(d).chkData->Value(), 0);
    EXPECT_EQ(locations(), std::vector<int>(chart().SeriesCount(), pc::kLabelNone));
    // Saving after the replay must leave one DataBar pair, still "False"; an unticked box may not
    // turn into "True" or a duplicate.
    d.Store();
    EXPECT_EQ(ValuesOf("DataBar"), QStringList{"False"});
}

// Percentages saved on a pie that was switched to bars come back as values,
// with no word about a pie.
TEST_F(DesignerSwitchesTest, ADataPieReplayedOnBarsShowsValues) {
    graph::frmGraph& d = PlotSales();
    ReplayStyling({"DataPie:True"});
    // No DataBar pair was replayed, so DataPie alone ticks the box.
    EXPECT_EQ(DesignerUi(d).chkData->Value(), 1);
    EXPECT_EQ(locations(), std::vector<int>(chart().SeriesCount(), pc::kLabelAbove));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
}
