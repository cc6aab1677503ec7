// A styling put on a chart without any window: every setting reaches its
// element, in the order the chart needs whatever order a template holds.
#include "StylingSamples.h"
#include "graph/StylingApply.h"
#include "graph/StylingCodec.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/runtime/VbError.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pc = platform::chart;
using graph::ChartElement;
using graph::ChartStyling;
using graph::FontPart;

namespace {

QColor colourOf(const pc::VtColor& c) { return QColor(c.Red(), c.Green(), c.Blue()); }

// Three series of four points, as a plot of the column chooser leaves them.
void Fill(pc::ChartModel& chart, int type = pc::kBar2D) {
    chart.SetChartType(type);
    chart.SetRowCount(4);
    chart.SetColumnCount(3);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) {
            chart.SetRow(r);
            chart.SetColumn(c);
            chart.SetData(QString::number(r * 10 + c));
        }
}

const pc::PointLabel& label(const pc::ChartModel& chart, int series) {
    return const_cast<pc::ChartModel&>(chart).Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel();
}

}  // namespace

TEST(StylingApply, EverySettingReachesItsElement) {
    pc::ChartModel chart;
    Fill(chart);
    const ChartStyling s = EverySetting();
    graph::LabelState labels;
    const graph::LabelRefusals refused = graph::ApplyStyling(s, chart, labels);
    EXPECT_FALSE(refused.values || refused.percentages);
    EXPECT_TRUE(labels.shown);

    const pc::ChartPlot& plot = chart.Plot();
    EXPECT_TRUE(plot.DataSeriesInRow());
    EXPECT_TRUE(chart.ShowLegend());
    for (int axis = 0; axis < pc::kAxisCount; ++axis)
        EXPECT_EQ(plot.Axis(axis).Grid().MajorPen().Drawn(), *s.grids[axis]) << axis;
    EXPECT_FALSE(plot.Axis(pc::kAxisY2).Scale().Hide());

    // Fonts: labels and the legend in whole points, "Y" on both Y axes.
    EXPECT_EQ(plot.Axis(pc::kAxisX).Labels().First().Font().Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(plot.Axis(pc::kAxisY2).Labels().First().Font().Name(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(plot.Axis(pc::kAxisY2).Labels().First().Font().Size(), 12.0f);
    EXPECT_EQ(plot.Axis(pc::kAxisY2).Title().Font().Size(), 15.5f);
    EXPECT_EQ(plot.Axis(pc::kAxisZ).Title().Font().Style(), 1);
    // The values' font lands on the labels "Show Data" put on: the chart's
    // order, not the template's.
    for (int series = 1; series <= chart.SeriesCount(); ++series) {
        SCOPED_TRACE(series);
        EXPECT_EQ(label(chart, series).LocationType(), pc::kLabelAbove);
        EXPECT_EQ(label(chart, series).Font().Name(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(label(chart, series).Font().Size(), 17.5f);
        EXPECT_EQ(label(chart, series).Font().Style(), 2);
        EXPECT_EQ(colourOf(label(chart, series).Font().Color()), *s.Colour(ChartElement::Values));
    }
    // The legend's name came before its style.
    EXPECT_EQ(chart.Legend().Font().Style(), 3);
    EXPECT_EQ(chart.Legend().Font().Size(), 18.0f);

    // Frames: each from its row; the graph's border colour keeps the border
    // its row chose (as the designer's colour setter does).
    EXPECT_EQ(chart.Legend().Backdrop().Frame().Style(), pc::kFrameDouble);
    EXPECT_EQ(plot.Backdrop().Frame().Style(), pc::kFrameThickOuter);
    EXPECT_EQ(plot.Backdrop().Fill().Style(), pc::kFillBrush);
    EXPECT_EQ(chart.Legend().Backdrop().Fill().Style(), pc::kFillBrush);
    const struct {
        ChartElement element;
        const pc::VtColor& colour;
    } colours[] = {{ChartElement::GraphBack, plot.Backdrop().Fill().Brush().FillColor()},
                   {ChartElement::LegendBack, chart.Legend().Backdrop().Fill().Brush().FillColor()},
                   {ChartElement::Wall, plot.Wall().Brush().FillColor()},
                   {ChartElement::AxisLabelsZ, plot.Axis(pc::kAxisZ).Labels().First().Font().Color()},
                   {ChartElement::LegendText, chart.Legend().Font().Color()},
                   {ChartElement::GridY2, plot.Axis(pc::kAxisY2).Grid().MinorPen().Color()},
                   {ChartElement::AxisLineY, plot.Axis(pc::kAxisY).Pen().Color()},
                   {ChartElement::TitleZ, plot.Axis(pc::kAxisZ).Title().Font().Color()},
                   {ChartElement::GraphBorder, plot.Backdrop().Frame().FrameColor()},
                   {ChartElement::LegendBorder, chart.Legend().Backdrop().Frame().FrameColor()}};
    for (const auto& c : colours) EXPECT_EQ(colourOf(c.colour), *s.Colour(c.element)) << int(c.element);
    // The X grid's minor lines keep their colour.
    EXPECT_NE(colourOf(plot.Axis(pc::kAxisX).Grid().MinorPen().Color()), *s.Colour(ChartElement::GridX));

    EXPECT_EQ(colourOf(plot.SeriesCollection().Styled(3)->AllPoints().Brush().FillColor()), QColor(0, 0, 255));
    EXPECT_EQ(plot.Axis(pc::kAxisX).Title().Text(), s.xTitle);
    const pc::AxisValueScale& scale = plot.Axis(pc::kAxisY).ValueScale();
    EXPECT_FALSE(scale.Auto());
    EXPECT_EQ(scale.Minimum(), -40);
    EXPECT_EQ(scale.Maximum(), 150000);
    EXPECT_EQ(scale.MinorDivision(), 2);
    EXPECT_EQ(scale.MajorDivision(), 5);
    EXPECT_FLOAT_EQ(plot.View3D().Elevation(), 22.5f);
    EXPECT_FLOAT_EQ(plot.View3D().Rotation(), 47.25f);
}

// A template's lines in any order give the same chart: the styling holds
// no order, the applier has its own.
TEST(StylingApply, TheTemplatesOrderDoesNotCount) {
    const QStringList lines = graph::EncodeStyling(EverySetting());
    QStringList reversed = lines;
    std::reverse(reversed.begin(), reversed.end());
    // The series colours keep their own order (a later line wins).
    QStringList seriesLast;
    for (const QString& line : reversed)
        if (!line.startsWith(QLatin1String("BarCol"))) seriesLast << line;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("BarCol"))) seriesLast << line;
    const auto picture = [](const QStringList& template_) {
        pc::ChartModel chart;
        Fill(chart);
        graph::LabelState labels;
        graph::ApplyStyling(graph::DecodeStyling(template_), chart, labels);
        return pc::RenderChartImage(chart, QSize(640, 420));
    };
    EXPECT_EQ(picture(seriesLast), picture(lines));
}

// What a template with few settings leaves alone, and the rules the chart
// keeps besides: a border colour's single frame, the graph border's stored
// style on its own, empty titles.
TEST(StylingApply, UnsetSettingsLeaveTheChartAlone) {
    pc::ChartModel chart;
    Fill(chart);
    chart.Plot().Axis(pc::kAxisX).Title().SetText(QStringLiteral("Kept"));
    chart.Plot().Axis(pc::kAxisX).Grid().MajorPen().SetStyle(pc::kPenSolid);
    const QString xFont = chart.Plot().Axis(pc::kAxisX).Labels().First().Font().Name();
    ChartStyling s;
    s.legend = true;
    s.graphBorder.style = pc::kFrameThickInner;  // no row stored: the style counts on its own
    graph::LabelState labels{false, false};
    graph::ApplyStyling(s, chart, labels);
    EXPECT_EQ(chart.Plot().Axis(pc::kAxisX).Title().Text(), QStringLiteral("Kept"));
    EXPECT_TRUE(chart.Plot().Axis(pc::kAxisX).Grid().MajorPen().Drawn());
    EXPECT_EQ(chart.Plot().Axis(pc::kAxisX).Labels().First().Font().Name(), xFont);
    EXPECT_EQ(chart.Plot().Backdrop().Frame().Style(), pc::kFrameThickInner);
    EXPECT_EQ(label(chart, 1).LocationType(), pc::kLabelNone);
    EXPECT_FALSE(labels.shown);

    // A row that is off takes the frame away; the values' font waits for "Show Data".
    s.graphBorder = {false, 0};
    s.Font(FontPart::Values).size = 20;
    s.Colour(ChartElement::Values) = QColor(Qt::red);
    graph::ApplyStyling(s, chart, labels);
    EXPECT_EQ(chart.Plot().Backdrop().Frame().Style(), pc::kFrameNone);
    EXPECT_NE(label(chart, 1).Font().Size(), 20.0f);
    EXPECT_NE(colourOf(label(chart, 1).Font().Color()), QColor(Qt::red));
}

// "Show Data" follows the chart the designer takes it for; the chart's
// refusal of a form comes back to be told; values the chart refuses throw.
TEST(StylingApply, LabelsFollowThePieAndRefusalsAreReported) {
    pc::ChartModel pie;
    Fill(pie, pc::kPie2D);
    ChartStyling s;
    s.valueLabels = true;
    graph::LabelState labels{true, false};
    EXPECT_FALSE(graph::ApplyStyling(s, pie, labels).percentages);
    EXPECT_EQ(label(pie, 1).LocationType(), pc::kLabelInside);
    EXPECT_EQ(label(pie, 1).Component(), pc::kLabelPercent);

    pc::ChartModel bars;
    Fill(bars);
    labels = {true, false};  // a pie's labels asked of bars
    EXPECT_TRUE(graph::ApplyStyling(s, bars, labels).percentages);
    s.pieLabels = true;
    s.valueLabels = false;  // the other chart's setting is the last word
    labels = {false, true};
    EXPECT_FALSE(graph::ApplyStyling(s, bars, labels).values);
    EXPECT_FALSE(labels.shown);
    EXPECT_EQ(label(bars, 2).LocationType(), pc::kLabelNone);

    ChartStyling limits;
    limits.limits = graph::ChartLimits{0, 10, 0, 5};
    EXPECT_THROW(graph::ApplyStyling(limits, bars, labels), platform::VbError);
}

// A back coloured and filled by an older project, and one whose fill the
// user took away: the fill as it was left, the colour kept beneath it.
TEST(StylingApply, AFillTakenAwayStaysAwayUnderItsColour) {
    ChartStyling s;
    s.Colour(ChartElement::GraphBack) = QColor(255, 0, 0);
    s.Colour(ChartElement::LegendBack) = QColor(0, 255, 0);
    s.Colour(ChartElement::Wall) = QColor(0, 0, 255);
    pc::ChartModel older;
    Fill(older, pc::kBar3D);
    graph::LabelState labels;
    graph::ApplyStyling(s, older, labels);
    EXPECT_EQ(older.Plot().Backdrop().Fill().Style(), pc::kFillBrush);
    EXPECT_EQ(older.Legend().Backdrop().Fill().Style(), pc::kFillBrush);
    EXPECT_EQ(older.Plot().Wall().Brush().Style(), pc::kFillBrush);

    s.Fill(ChartElement::GraphBack) = false;
    s.Fill(ChartElement::Wall) = false;
    pc::ChartModel chart;
    Fill(chart, pc::kBar3D);
    graph::ApplyStyling(s, chart, labels);
    EXPECT_EQ(chart.Plot().Backdrop().Fill().Style(), pc::kFillNone);
    EXPECT_EQ(colourOf(chart.Plot().Backdrop().Fill().Brush().FillColor()), QColor(255, 0, 0));
    EXPECT_EQ(chart.Legend().Backdrop().Fill().Style(), pc::kFillBrush);
    EXPECT_EQ(chart.Plot().Wall().Brush().Style(), pc::kFillNone);
    EXPECT_EQ(colourOf(chart.Plot().Wall().Brush().FillColor()), QColor(0, 0, 255));
}
