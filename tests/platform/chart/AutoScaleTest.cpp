/*
 * Checks how a value axis picks its limits and divisions, first as a plain calculation, then
 * through a chart. The parameterised test gathers values into a range and compares
 * AutomaticScale's answer with a table. The ValueScaleTest cases fill a ChartModel or set the
 * scale by hand and read the result from the Y axis. There the scale follows the figures while
 * Auto is on and stands still once a limit has been set.
 */
#include "platform/chart/AutoScale.h"
#include "platform/chart/ChartModel.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace platform::chart;

// The expected limits are minimum, maximum, major and minor division. The divisions are counts,
// not step sizes: -40 to 80 in 6 parts makes steps of 20.
struct ScaleCase {
    const char* name;
    std::vector<double> values;
    bool includeZero;
    ScaleLimits expected;
};

void PrintTo(const ScaleCase& scaleCase, std::ostream* out) { *out << scaleCase.name; }

class AutoScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(AutoScaleTest, PicksLimitsAUserWouldType) {
    const ScaleCase& c = GetParam();
    ValueRange range;
    for (double value : c.values) range.Include(value);
    const ScaleLimits limits = AutomaticScale(range, c.includeZero);
    // Exact: the limits must read back as the decimals a user types.
    EXPECT_EQ(limits.minimum, c.expected.minimum);
    EXPECT_EQ(limits.maximum, c.expected.maximum);
    EXPECT_EQ(limits.majorDivision, c.expected.majorDivision);
    EXPECT_EQ(limits.minorDivision, c.expected.minorDivision);
}

// includeZero is what separates bars from lines: {5, 5, 5} gives 0 to 5 with it, {5, 5} gives 4 to
// 6 without. In decimal_steps_are_exact a minimum computed as 3 * 0.1 would fail, since in doubles
// that is slightly more than 0.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoScaleTest,
    ::testing::Values(
        ScaleCase{"zero_to_97", {0, 12, 97, 45}, true, {0, 100, 10, 2}},
        ScaleCase{"negative_and_positive", {-40, 75, 3}, true, {-40, 80, 6, 2}},
        ScaleCase{"all_negative_bars_reach_zero", {-0.5, -0.2}, true, {-0.5, 0, 10, 5}},
        ScaleCase{"line_keeps_away_from_zero", {315.98, 426.9}, false, {300, 440, 7, 2}},
        ScaleCase{"decimal_steps_are_exact", {0.31, 0.97}, false, {0.3, 1, 7, 2}},
        ScaleCase{"one_constant_value_bars", {5, 5, 5}, true, {0, 5, 10, 5}},
        ScaleCase{"one_constant_value_line", {5, 5}, false, {4, 6, 10, 2}},
        ScaleCase{"constant_zero", {0, 0}, false, {0, 1, 10, 2}},
        ScaleCase{"no_rows", {}, true, {0, 10, 10, 2}},
        ScaleCase{"large_values", {1'234'567, 9'870'000}, true, {0, 10'000'000, 10, 2}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

ChartModel& Filled(ChartModel& chart, const std::vector<double>& values) {
    chart.SetRowCount(static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Rows count from 1, and SetData has no row argument, so the row must be selected first.
        // QString::number keeps six significant digits, enough for the figures used here.
        chart.SetRow(static_cast<int>(i) + 1);
        chart.SetData(QString::number(values[i]));
    }
    return chart;
}

TEST(ValueScaleTest, ReadsBackTheAutomaticScaleAfterEveryFill) {
    ChartModel chart;
    const AxisValueScale& scale = chart.Plot().Axis(kAxisY).ValueScale();
    Filled(chart, {0, 50, 97});
    EXPECT_TRUE(scale.Auto());
    EXPECT_EQ(scale.Minimum(), 0);
    EXPECT_EQ(scale.Maximum(), 100);
    EXPECT_EQ(scale.MajorDivision(), 10);
    EXPECT_EQ(scale.MinorDivision(), 2);

    // One row fewer than before: the old 97 must be gone, or the maximum could not be 80.
    Filled(chart, {-40, 75});
    EXPECT_EQ(scale.Minimum(), -40);
    EXPECT_EQ(scale.Maximum(), 80);

    chart.SetChartType(kLine2D);  // lines do not keep zero in range
    Filled(chart, {315.98, 426.9});
    EXPECT_EQ(scale.Minimum(), 300);
    EXPECT_EQ(scale.Maximum(), 440);
}

TEST(ValueScaleTest, SettingALimitFixesTheScaleUntilAutomaticIsOnAgain) {
    ChartModel chart;
    AxisValueScale& scale = chart.Plot().Axis(kAxisY).ValueScale();
    Filled(chart, {0, 97});
    // Setting one limit turns Auto off by itself.
    scale.SetMinimum(-10);
    EXPECT_FALSE(scale.Auto());
    EXPECT_EQ(scale.Minimum(), -10);
    EXPECT_EQ(scale.Maximum(), 100);  // the others stay as last shown
    EXPECT_EQ(scale.MajorDivision(), 10);

    Filled(chart, {0, 500});  // a fixed scale ignores new figures
    EXPECT_EQ(scale.Maximum(), 100);

    scale.SetAuto(true);
    // No refill is needed: the scale returns to the figures already in the chart, 0 and 500.
    EXPECT_EQ(scale.Minimum(), 0);
    EXPECT_EQ(scale.Maximum(), 500);
}

TEST(ValueScaleTest, SetsLimitsAndDivisionsInTheOrderTheDesignerUses) {
    ChartModel chart;
    AxisValueScale& scale = chart.Plot().Axis(kAxisY).ValueScale();
    scale.SetAuto(false);
    // The setter must take this as it is, neither refusing, swapping nor clamping, because 200 is
    // still expected at the end.
    scale.SetMinimum(200);  // above the old maximum for a moment
    scale.SetMaximum(450);
    scale.SetMinorDivision(5);
    // Setting the major division must leave the minor one at 5.
    scale.SetMajorDivision(25);
    EXPECT_EQ(scale.Minimum(), 200);
    EXPECT_EQ(scale.Maximum(), 450);
    EXPECT_EQ(scale.MinorDivision(), 5);
    EXPECT_EQ(scale.MajorDivision(), 25);
}

}  // namespace
