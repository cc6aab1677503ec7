// The five frame styles of a backdrop, as the plot and the legend draw them,
// and the element colours the renderer takes from the chart's settings.
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/PaintKit.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace platform::chart;

// Widths of the runs of `colour` along row y, read from x inwards (to the
// right, or to the left with step -1), from the first such pixel on and
// within `span` pixels of it.
std::vector<int> Runs(const QImage& image, int y, const QColor& colour, int x, int step, int span = 16) {
    std::vector<int> runs;
    for (; x >= 0 && x < image.width() && image.pixelColor(x, y) != colour; x += step) {}
    for (int end = x + step * span; x >= 0 && x < image.width() && x != end; x += step) {
        const bool hit = image.pixelColor(x, y) == colour;
        if (hit && (runs.empty() || image.pixelColor(x - step, y) != colour)) runs.push_back(0);
        if (hit) ++runs.back();
    }
    return runs;
}

// One series of three figures.
void FillThreeFigures(ChartModel& chart) {
    chart.SetRowCount(3);
    chart.SetColumnCount(1);
    for (int row = 1; row <= 3; ++row) {
        chart.SetRow(row);
        chart.SetData(QString::number(row * 10));
    }
}

struct StyleCase {
    int style;
    std::vector<int> runs;  // line widths from the outside in
};

const StyleCase kStyles[] = {{kFrameNone, {}},
                             {kFrameSingle, {1}},
                             {kFrameDouble, {1, 1}},
                             {kFrameThickInner, {1, 3}},
                             {kFrameThickOuter, {3, 1}}};

}  // namespace

TEST(ChartFramesTest, EachFrameStyleDrawsItsLinesInsideTheBox) {
    const QColor frame(200, 0, 120);
    for (const StyleCase& c : kStyles) {
        SCOPED_TRACE(c.style);
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780);  // 96 dots per inch: one design pixel is one pixel
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        ChartBackdrop backdrop(nullptr, kFillNone, Qt::white, c.style, frame);
        QRectF inside;
        {
            QPainter painter(&image);
            const PaintKit kit(painter, nullptr);
            inside = kit.PaintBackdrop(QRectF(10, 10, 100, 60), backdrop);
        }
        EXPECT_EQ(Runs(image, 40, frame, 0, 1), c.runs);            // left edge
        EXPECT_EQ(Runs(image, 40, frame, 119, -1), c.runs);         // right edge
        int total = 0;
        for (int run : c.runs) total += run;
        // Nothing of the frame inside what it leaves for the content.
        for (int y = static_cast<int>(inside.top()); y < inside.bottom(); ++y)
            for (int x = static_cast<int>(inside.left()); x < inside.right(); ++x)
                ASSERT_NE(image.pixelColor(x, y), frame) << x << "," << y;
        EXPECT_GE(inside.left(), 10 + total);
        for (int y = 0; y < 10; ++y) EXPECT_NE(image.pixelColor(40, y), frame);  // nothing outside the box
    }
}

TEST(ChartFramesTest, ThePlotAndTheLegendDrawTheirOwnFramesInTheirOwnColours) {
    const QColor plotColour(200, 0, 120), legendColour(0, 120, 200);
    for (const StyleCase& c : kStyles) {
        SCOPED_TRACE(c.style);
        ChartModel chart;
        FillThreeFigures(chart);
        chart.Plot().Backdrop().Frame().SetStyle(c.style);
        chart.Plot().Backdrop().Frame().FrameColor().Set(plotColour.red(), plotColour.green(), plotColour.blue());
        chart.Legend().Backdrop().Frame().SetStyle(c.style);
        chart.Legend().Backdrop().Frame().FrameColor().Set(legendColour.red(), legendColour.green(), legendColour.blue());
        const QImage image = RenderChartImage(chart, QSize(480, 320));
        const int middle = image.height() / 2;
        EXPECT_EQ(Runs(image, middle, plotColour, 0, 1), c.runs);
        EXPECT_EQ(Runs(image, middle, legendColour, image.width() - 1, -1), c.runs);
    }
}

TEST(ChartFramesTest, ElementColoursReachThePicture) {
    ChartModel chart;
    FillThreeFigures(chart);
    chart.Plot().Axis(kAxisX).Title().SetText(QStringLiteral("Months"));
    const QColor axis(10, 200, 30), title(230, 100, 0), legendText(90, 0, 200), wall(250, 250, 180);
    chart.Plot().Axis(kAxisX).Pen().Color().Set(axis.red(), axis.green(), axis.blue());
    chart.Plot().Axis(kAxisX).Title().Font().Color().Set(title.red(), title.green(), title.blue());
    chart.Legend().Font().Color().Set(legendText.red(), legendText.green(), legendText.blue());
    chart.Plot().Wall().Brush().SetStyle(kFillBrush);
    chart.Plot().Wall().Brush().FillColor().Set(wall.red(), wall.green(), wall.blue());
    const QImage image = RenderChartImage(chart, QSize(480, 320));
    int counts[4] = {};
    const QColor colours[4] = {axis, title, legendText, wall};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            for (int i = 0; i < 4; ++i)
                if (image.pixelColor(x, y) == colours[i]) ++counts[i];
    EXPECT_GT(counts[0], 100);   // the axis line
    EXPECT_GT(counts[1], 5);     // the title's strokes
    EXPECT_GT(counts[2], 5);     // the legend's text
    EXPECT_GT(counts[3], 10000); // the wall behind the data
}
