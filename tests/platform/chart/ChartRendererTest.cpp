/*
 * Draws charts into images and measures their pixels, then checks two helpers on their own: the
 * reduction of many points to picture columns and the 3D projection. A typical drawing test fills
 * a ChartModel with FillColumn, gives one element a colour nothing else has, renders, and compares
 * the pixels with the HitMap of the same drawing or with fixed limits. FillColumn has to run
 * before Plain, which colours the series that exist at that moment. The reduction is compared with
 * a slower reference written here, and the projection is tried on bare corners and directions
 * without a model.
 */
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ColumnReduction.h"
#include "platform/chart/HitMap.h"
#include "platform/chart/Projection3D.h"
#include "platform/chart/SeriesView.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <random>

namespace {

using namespace platform::chart;

// The tests that loop over this list cover a type only if it stands here.
constexpr int kAllTypes[] = {kBar2D, kLine2D, kPie2D, kArea2D, kBar3D, kLine3D, kStep3D, kArea3D};

void FillColumn(ChartModel& chart, int column, const std::vector<double>& values) {
    // The table is only ever grown, so filling a second, shorter column doesn't cut the first.
    if (chart.RowCount() < static_cast<int>(values.size())) chart.SetRowCount(static_cast<int>(values.size()));
    if (chart.ColumnCount() < column) chart.SetColumnCount(column);
    chart.SetColumn(column);
    chart.SetColumnLabel(QStringLiteral("Series %1").arg(column));
    for (std::size_t i = 0; i < values.size(); ++i) {
        chart.SetRow(static_cast<int>(i) + 1);
        chart.SetRowLabel(QStringLiteral("Item %1").arg(i + 1));
        // QString::number writes six significant digits by default, so 1234567.75 goes in as the
        // text 1.23457e+06.
        chart.SetData(QString::number(values[i]));
    }
}

// A plain chart: no legend, no grid, one pure colour per series.
void Plain(ChartModel& chart) {
    chart.SetShowLegend(false);
    chart.Plot().Axis(kAxisY).Grid().MajorPen().SetStyle(kPenNone);
    // All series get the same red, the one colour IsRed looks for. The series are counted now, so
    // columns added later or a changed direction would leave some uncoloured.
    for (int series = 1; series <= chart.SeriesCount(); ++series)
        chart.Plot().SeriesCollection().Item(series).DataPoints(-1).Brush().FillColor().Set(255, 0, 0);
}

// The limits are loose so that pixels slightly blended at an edge still count as red.
bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

// Top and bottom of the red run in one pixel column, or {-1, -1}.
std::pair<int, int> RedExtent(const QImage& image, int x) {
    // Gaps are ignored: the result is the first and the last red pixel, so the height between them
    // is bottom - top + 1.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        if (IsRed(image.pixel(x, y))) {
            if (top < 0) top = y;
            bottom = y;
        }
    return {top, bottom};
}

TEST(ChartRendererTest, ABarOfTwiceTheValueIsTwiceAsTallOnAZeroBasedAxis) {
    ChartModel chart;
    FillColumn(chart, 1, {10, 20, 35});
    Plain(chart);
    AxisValueScale& scale = chart.Plot().Axis(kAxisY).ValueScale();
    // A fixed range from 0 makes the heights proportional to the values, and 40 leaves room above
    // the tallest bar of 35.
    scale.SetMinimum(0);
    scale.SetMaximum(40);

    HitMap hits;
    const QImage image = RenderChartImage(chart, QSize(600, 400), 96, &hits);
    // One shape per bar; the legend is off, so it adds no entries of its own.
    ASSERT_EQ(hits.Shapes().size(), 3u);
    std::vector<double> heights;
    for (const HitMap::Shape& bar : hits.Shapes()) {
        // Measured down the middle of the bar, away from its side edges.
        const auto [top, bottom] = RedExtent(image, static_cast<int>(bar.bounds.center().x()));
        ASSERT_GE(top, 0);
        heights.push_back(bottom - top + 1);
        EXPECT_NEAR(bar.bounds.height(), bottom - top + 1, 1.5);
    }
    EXPECT_NEAR(heights[1] / heights[0], 2.0, 0.03);
    // 35 / 10 = 3.5, with a small allowance because heights are whole pixels.
    EXPECT_NEAR(heights[2] / heights[0], 3.5, 0.04);
}

TEST(ChartRendererTest, NegativeBarsHangFromZero) {
    ChartModel chart;
    FillColumn(chart, 1, {-10, 20});
    Plain(chart);
    HitMap hits;
    RenderChartImage(chart, QSize(600, 400), 96, &hits);
    ASSERT_EQ(hits.Shapes().size(), 2u);
    const QRectF down = hits.Shapes()[0].bounds, up = hits.Shapes()[1].bounds;
    // y grows downwards in a picture, so the zero line is the top of the hanging bar and the
    // bottom of the standing one.
    EXPECT_NEAR(down.top(), up.bottom(), 0.5);  // both start at the zero line
    EXPECT_NEAR(up.height() / down.height(), 2.0, 0.02);
}

// Sums the cross products of neighbouring corners, with the modulo joining the last corner to the
// first. The sign depends on the direction of the walk, hence fabs. A square of side 2 sums to 8
// and gives 4.
double PolygonArea(const QPolygonF& polygon) {
    double area = 0.0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    return std::fabs(area) / 2;
}

TEST(ChartRendererTest, PieSliceAnglesAreProportionalToTheValues) {
    ChartModel chart;
    chart.SetChartType(kPie2D);
    FillColumn(chart, 1, {1, 2, 3, 6});
    chart.Plot().SetDataSeriesInRow(true);  // the rows are the slices
    chart.SetShowLegend(false);
    HitMap hits;
    const QImage image = RenderChartImage(chart, QSize(500, 500), 96, &hits);
    ASSERT_EQ(hits.Shapes().size(), 4u);

    std::vector<double> areas;
    for (const HitMap::Shape& slice : hits.Shapes()) areas.push_back(PolygonArea(slice.points));
    // The slices share one radius, so their areas are in the ratio of their angles. Dividing by
    // their own sum instead of by a circle's area keeps the flattening of the arcs from biasing
    // the result.
    const double whole = areas[0] + areas[1] + areas[2] + areas[3];
    EXPECT_NEAR(areas[0] / whole, 1.0 / 12, 0.005);
    EXPECT_NEAR(areas[1] / whole, 2.0 / 12, 0.005);
    EXPECT_NEAR(areas[2] / whole, 3.0 / 12, 0.005);
    EXPECT_NEAR(areas[3] / whole, 6.0 / 12, 0.005);

    // Slices run clockwise from twelve o'clock in row order: the first
    // slice (30 degrees) lies just right of the top.
    QRectF circle;
    // Together the slices fill the whole turn, so their joined bounds are those of the circle.
    for (const HitMap::Shape& slice : hits.Shapes()) circle |= slice.bounds;
    const QPointF centre = circle.center();
    const double radius = circle.width() / 2;
    // 1 of 12 is 30 degrees, so the slice's middle lies 15 degrees clockwise of the top, which is
    // 75 degrees counted from the x axis.
    const double angle = (90.0 - 15.0) * std::numbers::pi / 180.0;  // the middle of slice 1
    // The sine is subtracted because y grows downwards. At 0.6 of the radius the point is clear of
    // both the crowded centre and the rim.
    const QPointF inFirst(centre.x() + 0.6 * radius * std::cos(angle), centre.y() - 0.6 * radius * std::sin(angle));
    EXPECT_EQ(hits.SeriesAt(inFirst), 1);
    EXPECT_EQ(image.pixelColor(inFirst.toPoint()), chart.Plot().SeriesCollection().Item(1).DataPoints(-1).Brush().FillColor().ToQColor());
}

TEST(ChartRendererTest, APieSliceAfterASkippedRowKeepsItsOwnRowsColour) {
    ChartModel chart;
    chart.SetChartType(kPie2D);
    FillColumn(chart, 1, {1, 2, 3, 6});
    chart.SetRow(2);
    // The column chosen by FillColumn is still current, so this empties row 2 of that column.
    chart.SetData(QString());  // the second row has no figure
    chart.Plot().SetDataSeriesInRow(true);
    chart.SetShowLegend(false);
    HitMap hits;
    const QImage image = RenderChartImage(chart, QSize(500, 500), 96, &hits);
    const SeriesView view(chart);
    std::vector<int> slices;
    for (const HitMap::Shape& slice : hits.Shapes()) {
        slices.push_back(slice.series);
        // A point well inside the slice: between the centre and the middle
        // of its arc.
        const QPolygonF& points = slice.points;
        // The slice's outline starts at the centre and then follows the arc, so the point halfway
        // through the list lies near the middle of the arc.
        const QPointF centre = points.first();
        const QPointF arcMiddle = points[points.size() / 2];
        const QPoint inside = (centre + 0.6 * (arcMiddle - centre)).toPoint();
        // Shapes count series from 1, SeriesView from 0.
        EXPECT_EQ(image.pixelColor(inside), view.FillColor(slice.series - 1)) << slice.series;
    }
    // The skipped row keeps its number: the slices are 1, 3 and 4, not 1, 2 and 3.
    EXPECT_EQ(slices, (std::vector<int>{1, 3, 4}));
}

// The names along a 3D chart's front edge, in a colour nothing else has:
// how many runs of that colour stand apart along the picture's width.
int GreenNameRuns(const QImage& image) {
    // -100 is far enough left that the first green column starts a run wherever it lies.
    int runs = 0, lastGreen = -100;
    for (int x = 0; x < image.width(); ++x) {
        bool green = false;
        for (int y = 0; y < image.height() && !green; ++y) {
            const QRgb p = image.pixel(x, y);
            green = qGreen(p) > 120 && qRed(p) < 60 && qBlue(p) < 60;
        }
        if (!green) continue;
        // Gaps between letters don't split a name. After green at column 40, column 48 still
        // belongs to the same name and column 49 begins another.
        if (x - lastGreen > 8) ++runs;
        lastGreen = x;
    }
    return runs;
}

TEST(ChartRendererTest, A3DChartNamesEveryCategoryThatFits) {
    for (const int type : {kBar3D, kLine3D, kStep3D, kArea3D}) {
        ChartModel chart;
        chart.SetChartType(type);
        FillColumn(chart, 1, {30, 50, 20, 40});
        const char* names[] = {"North", "South", "East", "West"};
        for (int row = 1; row <= 4; ++row) {
            chart.SetRow(row);
            // Replaces the "Item 1" style of names that FillColumn gave the rows.
            chart.SetRowLabel(QString::fromLatin1(names[row - 1]));
        }
        Plain(chart);
        // Plain has just switched the legend off, so this must come after it. The legend takes
        // width away from the names.
        chart.SetShowLegend(true);
        chart.Plot().Axis(kAxisX).Labels().Item(1).Font().Color().Set(0, 160, 0);
        // On a small chart beside its legend four short names still have
        // room to spare.
        const QImage image = RenderChartImage(chart, QSize(400, 300));
        EXPECT_EQ(GreenNameRuns(image), 4) << type;
    }
}

void ShowFigures(ChartModel& chart, const QColor& color, int size) {
    // Labels the first series alone, and is meant for types that take a label above; a pie would
    // refuse it.
    PointLabel& label = chart.Plot().SeriesCollection().Item(1).DataPoints(-1).DataPointLabel();
    label.SetLocationType(kLabelAbove);
    label.Font().SetSize(size);
    label.Font().Color().Set(color.red(), color.green(), color.blue());
}

// Allows more red and blue than GreenNameRuns does, so blended edges of the digits count too.
// White stays out, since its red and blue are 255.
bool IsGreen(QRgb pixel) { return qGreen(pixel) > 120 && qRed(pixel) < 110 && qBlue(pixel) < 110; }

// Figures wider than their bars: the first and last move inwards and stay
// right of the value axis and inside the plot.
TEST(ChartRendererTest, FiguresStayInsideThePlot) {
    ChartModel chart;
    FillColumn(chart, 1, {1234567.75, 5, 5});
    Plain(chart);
    // Pure blue lets the search below find the axis by an exact match.
    chart.Plot().Axis(kAxisY).Pen().Color().Set(0, 0, 255);
    ShowFigures(chart, QColor(0, 160, 0), 14);
    const QImage image = RenderChartImage(chart, QSize(360, 300));
    // Stays -1 if no blue pixel is met along the middle row, which the assertion below turns into
    // a failure.
    int axis = -1;
    for (int x = 0; x < image.width() && axis < 0; ++x)
        if (image.pixel(x, image.height() / 2) == qRgb(0, 0, 255)) axis = x;
    ASSERT_GE(axis, 0);
    int leftmost = image.width(), rightmost = -1, figurePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsGreen(image.pixel(x, y))) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
                ++figurePixels;
            }
    // Guards the limits below: with no figures drawn, leftmost would keep the picture's width and
    // pass the comparison with the axis.
    ASSERT_GT(figurePixels, 100);
    EXPECT_LT(leftmost, image.width() / 3);  // the first figure is there
    EXPECT_GT(leftmost, axis);
    EXPECT_LT(rightmost, image.width() - 1);
}

// A rising line: each figure finds a side of its point that the line does
// not cross, so the line is drawn whole.
TEST(ChartRendererTest, FiguresBesideALineLeaveTheLineWhole) {
    ChartModel chart;
    chart.SetChartType(kLine2D);
    FillColumn(chart, 1, {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000});
    Plain(chart);
    // The line is drawn with the pen, while Plain colours just the brush.
    chart.Plot().SeriesCollection().Item(1).Pen().Color().Set(255, 0, 0);
    // The same chart is drawn twice, with the figures as the single difference, so the line must
    // fall on the same pixels in both.
    const QImage bare = RenderChartImage(chart, QSize(480, 320));
    ShowFigures(chart, QColor(0, 160, 0), 9);
    const QImage labelled = RenderChartImage(chart, QSize(480, 320));
    int line = 0, covered = 0, figures = 0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x) {
            if (IsGreen(labelled.pixel(x, y))) ++figures;
            if (!IsRed(bare.pixel(x, y))) continue;
            ++line;
            // Red without the figures but not with them: a figure has covered the line here.
            if (!IsRed(labelled.pixel(x, y))) ++covered;
        }
    // Both floors are needed, since a picture without a line or without figures would also have
    // nothing covered.
    ASSERT_GT(line, 200);
    ASSERT_GT(figures, 100);
    EXPECT_EQ(covered, 0);
}

TEST(ChartRendererTest, NothingIsDrawnOutsideTheChartsRectangle) {
    for (int type : kAllTypes) {
        ChartModel chart;
        chart.SetChartType(type);
        FillColumn(chart, 1, {5, -3, 12, 8, 20, 1});
        FillColumn(chart, 2, {7, 9, 2, 15, 4, 11});
        chart.Plot().Axis(kAxisX).Title().SetText(QStringLiteral("A rather long title for the items along the bottom"));
        chart.Plot().Axis(kAxisY).Title().SetText(QStringLiteral("Values"));
        chart.Plot().Axis(kAxisY2).Scale().SetHide(false);
        chart.Backdrop().Frame().SetStyle(kFrameThickOuter);
        chart.Legend().Backdrop().Frame().SetStyle(kFrameDouble);
        for (int series = 1; series <= 2; ++series) {
            PointLabel& label = chart.Plot().SeriesCollection().Item(series).DataPoints(-1).DataPointLabel();
            // The place must suit the type, or setting it is refused.
            label.SetLocationType(type == kPie2D ? kLabelInside : kLabelAbove);
        }

        // A colour that no element of this chart is given, so a pixel that still has it was not
        // painted.
        const QColor outside(255, 0, 255);
        QImage image(500, 380, QImage::Format_ARGB32_Premultiplied);
        image.fill(outside);
        const QRect box(60, 40, 360, 280);
        {
            QPainter painter(&image);
            RenderChart(chart, painter, box);
        }
        int changedInside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool in = box.contains(x, y);
                // ASSERT stops at the first stray pixel instead of reporting thousands.
                if (!in) ASSERT_EQ(image.pixelColor(x, y), outside) << "type " << type << " at " << x << "," << y;
                else if (image.pixelColor(x, y) != outside) ++changedInside;
            }
        // 360 x 280 = 100,800 pixels, each of which must have lost the marker colour.
        EXPECT_EQ(changedInside, box.width() * box.height()) << "type " << type;  // the backdrop covers the box
    }
}

TEST(ChartRendererTest, EveryTypeRendersAnEmptyGrid) {
    struct Shape {
        int rows, columns;
    };
    for (int type : kAllTypes) {
        // No rows and columns, either one alone missing, and a full-sized table without figures.
        for (Shape shape : {Shape{0, 0}, Shape{0, 3}, Shape{4, 0}, Shape{3, 2}}) {
            ChartModel chart;
            chart.SetChartType(type);
            chart.SetRowCount(shape.rows);
            chart.SetColumnCount(shape.columns);  // every cell null
            HitMap hits;
            const QImage image = RenderChartImage(chart, QSize(300, 200), 96, &hits);
            EXPECT_FALSE(image.isNull()) << type;
            // Without figures there is nothing to hit in the plot, so a polygon here would be a
            // slice or a face made from nulls.
            for (const HitMap::Shape& hit : hits.Shapes())  // at most legend entries
                EXPECT_EQ(hit.kind, HitMap::Kind::Rect) << type;
        }
    }
}

TEST(ChartRendererTest, ATinyOrEmptyRectangleIsNoFailure) {
    ChartModel chart;
    FillColumn(chart, 1, {1, 2, 3});
    for (int type : kAllTypes) {
        chart.SetChartType(type);
        // Too small for a margin, a title or a legend, so sizes left over after subtracting these
        // can reach zero or less.
        EXPECT_NO_THROW(RenderChartImage(chart, QSize(3, 2)));
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // A rectangle without area, while the image behind it is a real one.
        EXPECT_NO_THROW(RenderChart(chart, painter, QRectF(5, 5, 0, 0)));
    }
}

// The chart's picture is the chart drawn on white, whether its backdrop
// is painted (and covers the picture) or not, in a colour or framed.
TEST(ChartRendererTest, APictureIsTheChartDrawnOnWhite) {
    struct Case {
        const char* name;
        int fill;
        QColor color;
        int frame;
    };
    // The third case asks for black without a fill, so a backdrop painted by mistake would show at
    // once against white.
    const Case cases[] = {{"white", kFillBrush, Qt::white, kFrameNone},
                          {"coloured and framed", kFillBrush, QColor(250, 240, 200), kFrameDouble},
                          {"not painted", kFillNone, Qt::black, kFrameSingle}};
    ChartModel chart;
    FillColumn(chart, 1, {3, 8, 5, 9});
    const QSize size(420, 300);
    // One chart serves all the cases, so each has to set the fill, the colour and the frame again.
    for (const Case& c : cases) {
        chart.Backdrop().Fill().SetStyle(c.fill);
        chart.Backdrop().Fill().Brush().FillColor().Set(c.color.red(), c.color.green(), c.color.blue());
        chart.Backdrop().Frame().SetStyle(c.frame);
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage onWhite(size, format);
            onWhite.fill(Qt::white);
            {
                QPainter painter(&onWhite);
                RenderChart(chart, painter, QRectF(QPointF(0, 0), size));
            }
            // Compared pixel by pixel with a chart drawn by hand on white, in the same format.
            const QImage picture = RenderChartImage(chart, size, 96, nullptr, format);
            EXPECT_EQ(picture.format(), format) << c.name;
            EXPECT_TRUE(picture == onWhite) << c.name << ", format " << format;
            // Drawn on a picture given (made ready ahead), whatever it held:
            // the same pixels.
            QImage given(size, format);
            given.fill(QColor(10, 200, 30));
            // The picture is moved in and comes back as the result; `given` isn't used after this.
            const QImage drawn = RenderChartImage(chart, std::move(given));
            EXPECT_TRUE(drawn == onWhite) << c.name << ", on a picture given, format " << format;
        }
    }
}

// A picture given takes the resolution asked for, as a picture made for
// the size does, and a null one draws nothing.
TEST(ChartRendererTest, APictureGivenTakesTheResolution) {
    ChartModel chart;
    FillColumn(chart, 1, {3, 8, 5, 9});
    const QImage made = RenderChartImage(chart, QSize(300, 200), 144);
    const QImage drawn = RenderChartImage(chart, QImage(300, 200, QImage::Format_ARGB32_Premultiplied), 144);
    // 144 dots per inch is about 5669 per metre. The given image was made without that resolution,
    // so the call has to set it.
    EXPECT_EQ(drawn.dotsPerMeterX(), made.dotsPerMeterX());
    EXPECT_EQ(drawn.dotsPerMeterY(), made.dotsPerMeterY());
    EXPECT_TRUE(drawn == made);
    HitMap hits;
    // A HitMap is passed along as well, so the null picture has to be handled with one present.
    EXPECT_TRUE(RenderChartImage(chart, QImage(), 96, &hits).isNull());
}

// A million points with one spike: the reduced drawing still shows it.
TEST(ChartRendererTest, AMillionRowsDrawWithTheirExtremes) {
    ChartModel chart;
    chart.SetRowCount(1'000'000);
    DataGrid& grid = chart.Grid();
    // Written straight into the grid, which counts from 0 and takes numbers, so a million figures
    // don't pass through text. The values repeat from 0 to 0.6.
    for (int row = 0; row < grid.RowCount(); ++row) grid.SetValue(row, 0, (row % 7) * 0.1);
    // At 800 pixels wide about 1250 rows or more share a column, so drawing one row out of each
    // group would very likely miss this one.
    grid.SetValue(500'000, 0, 100.0);
    Plain(chart);
    chart.Plot().SeriesCollection().Item(1).Pen().Color().Set(255, 0, 0);
    for (int type : {kLine2D, kBar2D, kArea2D, kBar3D}) {
        chart.SetChartType(type);
        const QImage image = RenderChartImage(chart, QSize(800, 500));
        // Starts at the bottom, so a picture without any red fails the check below.
        int highest = image.height();
        for (int x = 0; x < image.width(); ++x) {
            const auto [top, bottom] = RedExtent(image, x);
            if (top >= 0) highest = std::min(highest, top);
        }
        // y counts from the top: in a picture 500 high the spike has to rise above 125.
        EXPECT_LT(highest, image.height() / 4) << "type " << type;  // the spike reaches the top part
    }
}

TEST(ColumnReductionTest, KeepsFirstLastAndBothExtremesInTheirOrder) {
    const std::vector<double> values{5, 9, 1, 4, NAN, NAN, 3, 8};
    // A pointer to the first value, the step from one value to the next, and the number of values;
    // the vector has to live as long as this is used.
    const SeriesValues series{values.data(), 1, static_cast<int>(values.size())};
    const std::vector<ColumnSummary> columns = ReduceToColumns(series, 3);  // points 0-2, 3-5, 6-7
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].first, 5);
    EXPECT_EQ(columns[0].high, 9);
    EXPECT_EQ(columns[0].low, 1);
    EXPECT_EQ(columns[0].last, 1);
    EXPECT_FALSE(columns[0].lowFirst);  // 9 came before 1
    // 4 is the only figure in this column, so it is first and last alike and the nulls leave no
    // trace.
    EXPECT_EQ(columns[1].first, 4);
    EXPECT_EQ(columns[1].last, 4);
    EXPECT_EQ(columns[2].low, 3);
    EXPECT_EQ(columns[2].high, 8);
    EXPECT_TRUE(columns[2].lowFirst);

    const std::vector<double> nulls{NAN, NAN};
    // A column with nothing but nulls is marked empty instead of holding NaN.
    EXPECT_TRUE(ReduceToColumns({nulls.data(), 1, 2}, 1)[0].empty);
}

namespace {

// The reduction point by point, each point's column worked out on its own.
std::vector<ColumnSummary> ReducePointByPoint(const SeriesValues& values, int columns) {
    std::vector<ColumnSummary> summaries(static_cast<std::size_t>(columns));
    const double perPoint = static_cast<double>(columns) / values.count;
    for (int i = 0; i < values.count; ++i) {
        const double value = values[i];
        if (std::isnan(value)) continue;
        // A point belongs to the column under its centre: with 8 points on 3 columns, point 2
        // gives 2.5 x 0.375 = 0.94 and column 0, point 3 gives 1.31 and column 1. The minimum
        // keeps rounding from pushing the last point past the end. With fewer points than columns
        // some columns stay empty.
        ColumnSummary& s = summaries[static_cast<std::size_t>(std::min(columns - 1, static_cast<int>((i + 0.5) * perPoint)))];
        if (s.empty) {
            // The first figure is at once first, low, high and last, and counts as low first until
            // a later one says otherwise.
            s = ColumnSummary{false, value, value, value, value, true};
            continue;
        }
        s.last = value;
        // Whichever extreme moved last came later, so that alone settles the order: for 5, 9, 1
        // the 9 sets lowFirst to true and the 1 sets it back to false. Equal values change
        // nothing, so the earliest of them counts.
        if (value < s.low) {
            s.low = value;
            s.lowFirst = false;
        } else if (value > s.high) {
            s.high = value;
            s.lowFirst = true;
        }
    }
    return summaries;
}

}  // namespace

// Runs of points per column, nulls among them, more or fewer points than
// columns, every other point of a table's row: as point by point.
TEST(ColumnReductionTest, AgreesWithAReductionPointByPoint) {
    // A fixed seed, so a failing round comes back the same on the next run.
    std::mt19937 gen(3);
    for (int round = 0; round < 300; ++round) {
        // Every tenth round allows up to 100,000 points, the others up to 3000, against at most
        // 2500 columns, so there can be more points than columns or fewer.
        const int count = 1 + static_cast<int>(gen() % (round % 10 == 0 ? 100000 : 3000));
        const int columns = 1 + static_cast<int>(gen() % 2500);
        // Step 2 reads every other value, as a series does that shares its table with a second
        // one.
        const std::ptrdiff_t stride = 1 + round % 2;
        std::vector<double> values(static_cast<std::size_t>(count) * static_cast<std::size_t>(stride));
        // About one in seven is null, and just fifty different values make ties common, which
        // tests the order of low and high where extremes repeat.
        for (double& v : values) v = gen() % 7 == 0 ? NAN : static_cast<double>(gen() % 50);
        const SeriesValues series{values.data(), stride, count};
        const std::vector<ColumnSummary> got = ReduceToColumns(series, columns), want = ReducePointByPoint(series, columns);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t c = 0; c < got.size(); ++c) {
            SCOPED_TRACE(::testing::Message() << count << " points, " << columns << " columns, column " << c);
            ASSERT_EQ(got[c].empty, want[c].empty);
            // The other members of an empty column carry no meaning and are not compared.
            if (got[c].empty) continue;
            EXPECT_EQ(got[c].first, want[c].first);
            EXPECT_EQ(got[c].last, want[c].last);
            EXPECT_EQ(got[c].low, want[c].low);
            EXPECT_EQ(got[c].high, want[c].high);
            EXPECT_EQ(got[c].lowFirst, want[c].lowFirst);
        }
    }
}

// A chart drawn again reduces its figures once; a changed figure is seen.
TEST(ColumnReductionTest, KeptUntilTheFiguresChange) {
    ChartModel chart;
    FillColumn(chart, 1, {1, 5, 2, 8, 3, 9});
    const SeriesView view(chart);
    // Series 0 in two columns: 1, 5, 2 and then 8, 3, 9, so the second column's high is 9.
    const auto first = view.Reduced(0, 2);
    EXPECT_EQ(view.Reduced(0, 2), first);
    // The number of columns is part of what is kept, so another width is another reduction.
    EXPECT_NE(view.Reduced(0, 3), first);
    EXPECT_EQ((*first)[1].high, 9);
    // Row 5 from zero holds the 9. The view was made before this change and still has to notice
    // it.
    chart.Grid().SetValue(5, 0, 20);
    const auto changed = view.Reduced(0, 2);
    EXPECT_NE(changed, first);
    EXPECT_EQ((*changed)[1].high, 20);
    // The new reduction must be a separate one, as a caller may still be reading the old.
    EXPECT_EQ((*first)[1].high, 9) << "a reduction handed out stays as it was";
}

TEST(Projection3DTest, OneDegreeOfRotationMovesTheSceneOnlyALittle) {
    const Vec3 size{1.0, 0.6, 0.3};
    std::vector<Vec3> corners;
    // Two ends in each of three directions give the eight corners of the box.
    for (double x : {0.0, size.x})
        for (double y : {0.0, size.y})
            for (double z : {0.0, size.z}) corners.push_back({x, y, z});
    const QRectF target(0, 0, 600, 400);
    // Steps of 7 run from 0 to 357 and meet each quarter turn at different angles.
    for (double rotation = 0; rotation < 360; rotation += 7) {
        Projection3D before(rotation, 20, size), after(rotation + 1, 20, size);
        // Each projection is fitted on its own, so the 20 pixels below have to cover the change of
        // scale as well as the turn.
        before.FitTo(corners, target);
        after.FitTo(corners, target);
        for (const Vec3& corner : corners) {
            const QPointF a = before.Project(corner), b = after.Project(corner);
            EXPECT_LT(std::hypot(a.x() - b.x(), a.y() - b.y()), 20.0) << rotation;
            // The fitted box may touch the target's edges, so a tiny margin allows for rounding.
            EXPECT_TRUE(target.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(a));
        }
    }
}

TEST(Projection3DTest, SeesTheFrontTheTopAndTheSideTheRotationTurnsTowardsIt) {
    // Faces takes the direction a side points to. Seen straight from the front the top is edge-on,
    // and that counts as not facing.
    const Projection3D front(0, 0, {1, 1, 1});
    EXPECT_TRUE(front.Faces({0, 0, 1}));
    EXPECT_FALSE(front.Faces({0, 1, 0}));
    const Projection3D turned(30, 20, {1, 1, 1});
    EXPECT_TRUE(turned.Faces({0, 1, 0}));   // the top from above
    EXPECT_TRUE(turned.Faces({1, 0, 0}));   // the right side from the right
    EXPECT_FALSE(turned.Faces({-1, 0, 0}));
    // A greater depth is nearer to the viewer, and the front lies at z = 1.
    EXPECT_GT(turned.Depth({0.5, 0, 1}), turned.Depth({0.5, 0, 0}));  // the front is nearer
    EXPECT_TRUE(turned.XComesForward());
    EXPECT_TRUE(turned.ZComesForward());
    // 200 degrees is past half a turn, so the back is now the nearer side.
    const Projection3D behind(200, 20, {1, 1, 1});
    EXPECT_FALSE(behind.ZComesForward());
}

}  // namespace
