/*
 * Checks a chart widget from the outside: the mouse events and series selections it reports, the
 * picture it copies, and its placement in twips. Each test starts from a fresh widget holding a
 * two by two grid. The selection tests draw the same chart off screen to get a hit map, click at
 * points taken from it, and compare what the widget's handlers hear.
 */
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ChartWidget.h"
#include "support/ProgramSandbox.h"
#include "support/UserInput.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using namespace platform::chart;

class ChartWidgetTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        widget.resize(400, 300);
        ChartModel& chart = widget.Chart();
        chart.SetRowCount(2);
        chart.SetColumnCount(2);
        for (int row = 1; row <= 2; ++row)
            for (int column = 1; column <= 2; ++column) {
                // Data goes into the current cell, so row and column are chosen first. The values
                // come to 15 and 20 in the first row, 25 and 30 in the second.
                chart.SetRow(row);
                chart.SetColumn(column);
                chart.SetData(QString::number(10 * row + 5 * column));
            }
    }

    // A click: the pointer pressed and let go at `at`.
    void Press(QPointF at) {
        if (!widget.isVisible()) widget.show();
        testing_support::ClickWithMouse(widget, at.toPoint());
    }

    ChartWidget widget;
};

TEST_F(ChartWidgetTest, TellsMouseEventsWithThePointerInTwips) {
    std::vector<std::tuple<char, int, int, double, double>> heard;
    widget.MouseDown = [&](int b, int s, double x, double y) { heard.emplace_back('D', b, s, x, y); };
    widget.MouseMove = [&](int b, int s, double x, double y) { heard.emplace_back('M', b, s, x, y); };
    widget.MouseUp = [&](int b, int s, double x, double y) { heard.emplace_back('U', b, s, x, y); };

    widget.show();
    // At 15 twips to a pixel, (10, 20) is told as (150, 300). The right button counts as 2; Shift
    // as 1 and Control as 2 add up to the 3 expected below, and Alt alone is 4.
    testing_support::MousePress(widget, {10, 20}, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    testing_support::MouseMove(widget, {12, 21});  // the right button still held, the keys let go
    testing_support::MouseRelease(widget, {12, 21}, Qt::RightButton, Qt::AltModifier);

    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], std::make_tuple('D', 2, 3, 150.0, 300.0));
    EXPECT_EQ(heard[1], std::make_tuple('M', 2, 0, 180.0, 315.0));
    EXPECT_EQ(heard[2], std::make_tuple('U', 2, 4, 180.0, 315.0));
}

TEST_F(ChartWidgetTest, APressOnASeriesTellsWhichSeries) {
    HitMap hits;
    // Drawn at the widget's own size and resolution, so that the bounds of the shapes serve as
    // click positions in the widget.
    RenderChartImage(widget.Chart(), widget.size(), widget.logicalDpiY(), &hits);
    std::vector<int> selected;
    widget.SeriesSelected = [&](int series) { selected.push_back(series); };
    for (const HitMap::Shape& shape : hits.Shapes()) Press(shape.bounds.center());
    Press({2, 2});  // the margin: no series
    EXPECT_EQ(selected, (std::vector<int>{1, 2, 1, 1, 2, 2}));  // the two legend keys, then the bars series by series
}

TEST_F(ChartWidgetTest, APressAfterAChangeJudgesTheChartAsItIsNow) {
    HitMap hits;
    RenderChartImage(widget.Chart(), widget.size(), widget.logicalDpiY(), &hits);
    // Shapes 0 and 1 are the legend keys, so index 2 is the first bar.
    const QPointF firstBar = hits.Shapes()[2].bounds.center();
    widget.Chart().SetChartType(kPie2D);
    int selected = -1;
    widget.SeriesSelected = [&](int series) { selected = series; };
    RenderChartImage(widget.Chart(), widget.size(), widget.logicalDpiY(), &hits);
    Press(firstBar);
    // The old bar's centre may or may not lie on a pie slice, so the new hit map decides. Where it
    // finds no series the handler must not run, and -1 stays.
    EXPECT_EQ(selected, hits.SeriesAt(firstBar) > 0 ? hits.SeriesAt(firstBar) : -1);
}

TEST_F(ChartWidgetTest, CopiesItsPictureToTheClipboard) {
    widget.EditCopy();
    ASSERT_TRUE(clipboard.HasImage());
    const QImage copied = clipboard.GetImage();
    EXPECT_EQ(copied.size(), widget.size());
    // Images of different formats compare unequal even when they look alike, so both are brought
    // to one format first.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), widget.RenderImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ChartWidgetTest, IsPlacedAndSizedInTwips) {
    // Divided by 15, these twips give the pixels 96, 48, 192 and 96.
    widget.Move(1440, 720, 2880, 1440);
    EXPECT_EQ(widget.geometry(), QRect(96, 48, 192, 96));
    EXPECT_EQ(widget.Left(), 1440);
    EXPECT_EQ(widget.Top(), 720);
    EXPECT_EQ(widget.Width(), 2880);
    EXPECT_EQ(widget.Height(), 1440);
    // Without a size given, the width and height stay as they were.
    widget.Move(150, 150);
    EXPECT_EQ(widget.geometry(), QRect(10, 10, 192, 96));
    // Twips between whole pixels stay as set, so a chart moved by 200 twips
    // and back stands where it stood.
    widget.Move(1640, 920, 2680, 1240);
    EXPECT_EQ(widget.Left(), 1640);
    EXPECT_EQ(widget.Top(), 920);
    EXPECT_EQ(widget.Width(), 2680);
    EXPECT_EQ(widget.Height(), 1240);
    widget.Move(1440, 720, 2880, 1440);
    EXPECT_EQ(widget.geometry(), QRect(96, 48, 192, 96));
    // Moved by other means, it counts in whole pixels again; it is never
    // smaller than one.
    widget.setGeometry(20, 30, 40, 50);
    EXPECT_EQ(widget.Left(), 300);
    EXPECT_EQ(widget.Height(), 750);
    // No width and a fifth of a pixel of height both become one pixel.
    widget.Move(0, 0, 0, 3);
    EXPECT_EQ(widget.size(), QSize(1, 1));
}

}  // namespace
