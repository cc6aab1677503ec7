/*
 * Exercises the chart's object model without drawing anything: which values its setters refuse,
 * what a reset restores and keeps, and when the listener is told of a change. Two parameterised
 * suites run a list of cases through one body each, with refusals turned into error numbers by
 * ErrorOf; the other tests walk the object tree from a fresh ChartModel. Each test builds its own
 * chart, so they can run in any order. Rows, columns, series and label sets count from 1 in these
 * calls, while axes and the cells of Grid() count from 0.
 */
#include "ErrorNumber.h"
#include "platform/chart/ChartModel.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>

namespace {

using chart_test::ErrorOf;
using namespace platform::chart;

// Sizes the table and leaves its cells unfilled. While the columns are the series this gives two
// series of three points, so Item(3) is the first series out of range.
ChartModel& Grid3x2(ChartModel& chart) {
    chart.SetRowCount(3);
    chart.SetColumnCount(2);
    return chart;
}

// The action must make just the one refused call: an accepted change before it would move the
// revision and fail the test. The name becomes part of the test's name, so it has to be unique and
// hold only letters, digits and underscores.
struct Refusal {
    const char* name;
    std::function<void(ChartModel&)> action;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refusal. Without it a failing case is printed as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusedValueTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedValueTest, IsError380AndChangesNothing) {
    ChartModel chart;
    Grid3x2(chart);
    // Read after the grid is sized, so that nothing but the action can move it. Walking down to
    // the refused setter, as through Axis(0).Pen().Color(), must not count as a change either.
    const std::uint64_t before = chart.Changes().Revision();
    EXPECT_EQ(ErrorOf([&] { GetParam().action(chart); }), kErrInvalidPropertyValue);
    EXPECT_EQ(chart.Changes().Revision(), before);
}

// Many cases sit one step past a limit: 256 for a colour part, 91 for the elevation, series 3 of
// 2. NaN has its own case because each ordered comparison with it is false, so a plain test for
// "not above zero" and a test for "zero or less" treat it differently.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedValueTest,
    ::testing::Values(
        Refusal{"colour_part_above_255", [](ChartModel& c) { c.Backdrop().Fill().Brush().FillColor().Set(256, 0, 0); }},
        Refusal{"negative_colour_part", [](ChartModel& c) { c.Plot().Axis(0).Pen().Color().Set(0, -1, 0); }},
        Refusal{"frame_style_5", [](ChartModel& c) { c.Plot().Backdrop().Frame().SetStyle(5); }},
        Refusal{"fill_style_2", [](ChartModel& c) { c.Legend().Backdrop().Fill().SetStyle(2); }},
        Refusal{"grid_pen_style_2", [](ChartModel& c) { c.Plot().Axis(1).Grid().MajorPen().SetStyle(2); }},
        Refusal{"wall_brush_style_3", [](ChartModel& c) { c.Plot().Wall().Brush().SetStyle(3); }},
        Refusal{"font_size_0", [](ChartModel& c) { c.Legend().Font().SetSize(0); }},
        Refusal{"font_size_nan", [](ChartModel& c) { c.Plot().Axis(3).Title().Font().SetSize(NAN); }},
        Refusal{"font_style_4", [](ChartModel& c) { c.Plot().Axis(0).Labels().Item(1).Font().SetStyle(4); }},
        Refusal{"empty_font_name", [](ChartModel& c) { c.Legend().Font().SetName(QStringLiteral(" ")); }},
        Refusal{"chart_type_7", [](ChartModel& c) { c.SetChartType(7); }},
        Refusal{"chart_type_15", [](ChartModel& c) { c.SetChartType(15); }},
        Refusal{"axis_4", [](ChartModel& c) { c.Plot().Axis(4); }},
        Refusal{"label_set_2", [](ChartModel& c) { c.Plot().Axis(1).Labels().Item(2); }},
        Refusal{"series_0", [](ChartModel& c) { c.Plot().SeriesCollection().Item(0); }},
        Refusal{"series_beyond_count", [](ChartModel& c) { c.Plot().SeriesCollection().Item(3); }},
        Refusal{"data_point_other_than_all", [](ChartModel& c) { c.Plot().SeriesCollection().Item(1).DataPoints(1); }},
        Refusal{"label_location_3",
                [](ChartModel& c) { c.Plot().SeriesCollection().Item(1).DataPoints(-1).DataPointLabel().SetLocationType(3); }},
        Refusal{"label_component_3",
                [](ChartModel& c) { c.Plot().SeriesCollection().Item(1).DataPoints(-1).DataPointLabel().SetComponent(3); }},
        Refusal{"major_division_0", [](ChartModel& c) { c.Plot().Axis(1).ValueScale().SetMajorDivision(0); }},
        Refusal{"minimum_infinite", [](ChartModel& c) { c.Plot().Axis(1).ValueScale().SetMinimum(INFINITY); }},
        Refusal{"elevation_above_90", [](ChartModel& c) { c.Plot().View3D().Set(10, 91); }},
        Refusal{"negative_elevation", [](ChartModel& c) { c.Plot().View3D().Set(10, -1); }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// An error of 0 marks a place the type accepts, which is also what ErrorOf has to give when
// nothing is refused.
struct LabelPlace {
    int chartType;
    int location;
    long error;
};

class LabelPlaceTest : public ::testing::TestWithParam<LabelPlace> {};

TEST_P(LabelPlaceTest, APlaceTheTypeDoesNotOfferIsError1119) {
    const LabelPlace& place = GetParam();
    ChartModel chart;
    // The type comes first because it decides which places the label takes.
    chart.SetChartType(place.chartType);
    // No grid is sized here, so this relies on a fresh chart having at least one series.
    PointLabel& label = chart.Plot().SeriesCollection().Item(1).DataPoints(-1).DataPointLabel();
    EXPECT_EQ(ErrorOf([&] { label.SetLocationType(place.location); }), place.error);
    // A refused place leaves the label as it started: kPie2D with kLabelAbove gives the error and
    // still reads kLabelNone.
    EXPECT_EQ(label.LocationType(), place.error ? kLabelNone : place.location);
}

// Above and inside each appear on both sides of the rule: a bar takes the first and refuses the
// second, a pie the reverse.
INSTANTIATE_TEST_SUITE_P(
    Places, LabelPlaceTest,
    ::testing::Values(LabelPlace{kBar2D, kLabelAbove, 0}, LabelPlace{kBar2D, kLabelInside, kErrLabelLocationRefused},
                      LabelPlace{kLine3D, kLabelAbove, 0}, LabelPlace{kArea2D, kLabelNone, 0},
                      LabelPlace{kPie2D, kLabelInside, 0}, LabelPlace{kPie2D, kLabelAbove, kErrLabelLocationRefused},
                      LabelPlace{kPie2D, kLabelNone, 0}));

TEST(ChartModelTest, ColoursGoInAndComeBackAsThreeParts) {
    ChartModel chart;
    VtColor& color = chart.Plot().SeriesCollection().Item(1).DataPoints(-1).Brush().FillColor();
    color.Set(255, 0, 0);
    EXPECT_EQ(color.Red(), 255);
    EXPECT_EQ(color.Green(), 0);
    EXPECT_EQ(color.Blue(), 0);
    chart.Plot().Axis(kAxisZ).Title().Font().Color().Set(1, 2, 3);
    // Reads back by walking the tree again, which shows that the path leads to the stored colour
    // and not to a copy.
    EXPECT_EQ(chart.Plot().Axis(kAxisZ).Title().Font().Color().Blue(), 3);
}

TEST(ChartModelTest, TheSeriesAreTheColumnsOrTheRows) {
    ChartModel chart;
    Grid3x2(chart);
    EXPECT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.PointCount(), 3);
    chart.Plot().SetDataSeriesInRow(true);
    EXPECT_EQ(chart.SeriesCount(), 3);
    EXPECT_EQ(chart.PointCount(), 2);
    // Series 3 exists only since the rows became the series; with the columns as series the same
    // call is refused.
    EXPECT_NO_THROW(chart.Plot().SeriesCollection().Item(3));
}

TEST(ChartModelTest, ASeriesKeepsItsLookWhenTheTableIsFilledAgain) {
    ChartModel chart;
    Grid3x2(chart);
    chart.Plot().SeriesCollection().Item(2).Pen().Color().Set(10, 20, 30);
    // Filling a table again can pass through a smaller size. Series 2 is out of reach meanwhile,
    // but its look must wait for the column to return.
    chart.SetColumnCount(1);
    EXPECT_EQ(ErrorOf([&] { chart.Plot().SeriesCollection().Item(2); }), kErrInvalidPropertyValue);
    chart.SetColumnCount(2);
    EXPECT_EQ(chart.Plot().SeriesCollection().Item(2).Pen().Color().Green(), 20);
}

TEST(ChartModelTest, TheViewTakesAnyRotationAsPartOfATurn) {
    ChartModel chart;
    ChartView3D& view = chart.Plot().View3D();
    view.Set(370, 30);
    // Whole turns are taken off or added until the angle lies within one turn: 370 - 360 = 10, and
    // -90 + 360 = 270 below.
    EXPECT_FLOAT_EQ(view.Rotation(), 10);
    EXPECT_FLOAT_EQ(view.Elevation(), 30);
    view.Set(-90, 0);
    EXPECT_FLOAT_EQ(view.Rotation(), 270);
    view.Set(360.0 * 1000 + 0.5, 90);  // a chart left turning for hours
    EXPECT_NEAR(view.Rotation(), 0.5, 1e-3);
}

TEST(ChartModelTest, ResetToDefaultsRestoresTheLookAndKeepsTheTable) {
    ChartModel chart;
    Grid3x2(chart);
    // No row or column has been chosen, so the figure goes to the current cell, which starts as
    // the first one; Grid().Value(0, 0) finds it at the end.
    chart.SetData(QStringLiteral("5"));
    chart.SetChartType(kLine3D);
    chart.SetShowLegend(false);
    chart.Plot().SetDataSeriesInRow(true);
    chart.Plot().Backdrop().Frame().SetStyle(kFrameDouble);
    chart.Plot().Axis(kAxisX).Title().SetText(QStringLiteral("Year"));
    chart.Plot().Axis(kAxisY).ValueScale().SetMaximum(1000);
    chart.Plot().SeriesCollection().Item(1).Pen().Color().Set(1, 1, 1);
    chart.Plot().View3D().Set(100, 60);

    chart.ToDefaults();
    EXPECT_TRUE(chart.ShowLegend());
    EXPECT_EQ(chart.Plot().Backdrop().Frame().Style(), kFrameNone);
    EXPECT_EQ(chart.Plot().Axis(kAxisX).Title().Text(), QString());
    EXPECT_TRUE(chart.Plot().Axis(kAxisY).ValueScale().Auto());
    // The default colour and rotation are not pinned down here, just that the values set above are
    // gone.
    EXPECT_NE(chart.Plot().SeriesCollection().Item(1).Pen().Color().Red(), 1);
    EXPECT_NE(chart.Plot().View3D().Rotation(), 100);
    EXPECT_EQ(chart.Backdrop().Fill().Style(), kFillBrush);
    EXPECT_EQ(chart.Backdrop().Fill().Brush().FillColor().Red(), 255);

    // The type, the direction of the series and the figures belong to the table's side and outlive
    // the reset.
    EXPECT_EQ(chart.ChartType(), kLine3D);
    EXPECT_TRUE(chart.Plot().DataSeriesInRow());
    EXPECT_EQ(chart.Grid().Value(0, 0), 5);
}

TEST(ChartModelTest, TheSecondValueAxisStartsHiddenAndOnlyTheValueGridShows) {
    ChartModel chart;
    EXPECT_TRUE(chart.Plot().Axis(kAxisY2).Scale().Hide());
    EXPECT_FALSE(chart.Plot().Axis(kAxisY).Scale().Hide());
    EXPECT_EQ(chart.Plot().Axis(kAxisY).Grid().MajorPen().Style(), kPenSolid);
    EXPECT_EQ(chart.Plot().Axis(kAxisX).Grid().MajorPen().Style(), kPenNone);
    EXPECT_EQ(chart.Plot().Axis(kAxisZ).Grid().MajorPen().Style(), kPenNone);
    // One label set per axis is why Item(2) is refused in the list of refused values.
    EXPECT_EQ(chart.Plot().Axis(kAxisY).Labels().Count(), 1);
}

TEST(ChartModelTest, TheListenerHearsOncePerBatchOfChanges) {
    ChartModel chart;
    int heard = 0;
    chart.Changes().SetListener([&] { ++heard; });
    chart.SetRowCount(100);
    for (int row = 1; row <= 100; ++row) {
        chart.SetRow(row);
        chart.SetData(QString::number(row));
    }
    // The row count and a hundred figures make one call, because the listener is not called again
    // until the change is acknowledged.
    EXPECT_EQ(heard, 1);
    // Arms the listener again; without this the font size below would go unheard and the count
    // would stay at 1.
    chart.Changes().Acknowledge();
    chart.Legend().Font().SetSize(12);
    EXPECT_EQ(heard, 2);
}

}  // namespace
