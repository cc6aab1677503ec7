// What the chart writes when room is short: every value figure the user
// asked for, beside its own bar; every point name that some form lets fit;
// a grid line at every point. Checked on the rendered pixels.
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/HitMap.h"
#include "support/Screenshot.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>
#include <cmath>
#include <algorithm>

namespace {

using namespace platform::chart;

// The designer's chart as it first opens: 8415 x 5895 twips.
const QSize kDefaultChart(561, 393);

// The chart holds the names and figures, shown without a legend (whose
// swatches would stand among the bars in the hit map).
void Fill(ChartModel& chart, const std::vector<QString>& names, const std::vector<std::vector<double>>& series) {
    chart.SetShowLegend(false);
    chart.SetRowCount(static_cast<int>(names.size()));
    chart.SetColumnCount(static_cast<int>(series.size()));
    for (std::size_t c = 0; c < series.size(); ++c) {
        chart.SetColumn(static_cast<int>(c) + 1);
        chart.SetColumnLabel(QStringLiteral("Q%1").arg(c + 1));
        for (std::size_t r = 0; r < names.size(); ++r) {
            chart.SetRow(static_cast<int>(r) + 1);
            chart.SetRowLabel(names[r]);
            chart.SetData(QString::number(series[c][r]));
        }
    }
}

void ColourSeries(ChartModel& chart, int series, const QColor& fill) {
    chart.Plot().SeriesCollection().Item(series).DataPoints(kAllPoints).Brush().FillColor().Set(fill.red(), fill.green(),
                                                                                            fill.blue());
}

void ShowFigures(ChartModel& chart, int series, const QColor& color, int points) {
    PointLabel& label = chart.Plot().SeriesCollection().Item(series).DataPoints(kAllPoints).DataPointLabel();
    label.SetLocationType(kLabelAbove);
    label.SetComponent(kLabelValue);
    label.Font().SetSize(points);
    label.Font().Color().Set(color.red(), color.green(), color.blue());
}

// A strong pixel of one of the pure label colours.
bool Near(QRgb pixel, const QColor& color) {
    return std::abs(qRed(pixel) - color.red()) < 50 && std::abs(qGreen(pixel) - color.green()) < 50 &&
           std::abs(qBlue(pixel) - color.blue()) < 50;
}

struct Spread {
    int count = 0;
    double sumX = 0;
    double CentreX() const { return count ? sumX / count : -1; }
};

// The pixels of `color` whose x lies in [left, right) and y in [top, bottom).
Spread PixelsIn(const QImage& image, const QColor& color, double left, double right, double top = 0,
                double bottom = 1e9) {
    Spread spread;
    for (int y = std::max(0, int(top)); y < std::min(image.height(), int(bottom)); ++y)
        for (int x = std::max(0, int(std::ceil(left))); x < std::min(image.width(), int(right)); ++x)
            if (Near(image.pixel(x, y), color)) {
                ++spread.count;
                spread.sumX += x;
            }
    return spread;
}

// The bars of one series as the hit map holds them, left to right.
std::vector<QRectF> BarsOf(const HitMap& hits, int series) {
    std::vector<QRectF> bars;
    for (const HitMap::Shape& shape : hits.Shapes())
        if (shape.series == series && shape.kind == HitMap::Kind::Rect) bars.push_back(shape.bounds);
    return bars;
}

// How many groups the pixels of `color` form, pixels within `reach` of
// each other counting as one group (a figure's digits make one).
int Blobs(const QImage& image, const QColor& color, int reach) {
    std::vector<QRect> groups;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!Near(image.pixel(x, y), color)) continue;
            const QRect pixel(x, y, 1, 1);
            auto near = std::find_if(groups.begin(), groups.end(), [&](const QRect& g) {
                return g.adjusted(-reach, -reach, reach, reach).intersects(pixel);
            });
            if (near == groups.end()) groups.push_back(pixel);
            else *near |= pixel;
        }
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < groups.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < groups.size() && !merged; ++j)
                if (groups[i].adjusted(-reach, -reach, reach, reach).intersects(groups[j])) {
                    groups[i] |= groups[j];
                    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    return static_cast<int>(groups.size());
}

const QColor kFigureColours[] = {QColor(220, 0, 0), QColor(0, 150, 0), QColor(0, 0, 220)};

// Three series of near figures, too wide to stand side by side over their
// bars: each must still show, over its own bar.
TEST(ChartTextRoomTest, EveryFigureOfThreeSeriesShowsOverItsOwnBar) {
    for (int points : {9, 14}) {
        SCOPED_TRACE(points);
        ChartModel chart;
        Fill(chart, {"North", "South", "East", "West", "Centre"},
             {{1250.5, 3400.25, 2100.75, 980.5, 3100.25},
              {1300.25, 3350.5, 2200.5, 1010.25, 3050.75},
              {1275.75, 3380.25, 2150.25, 995.5, 3075.5}});
        for (int s = 1; s <= 3; ++s) {
            ColourSeries(chart, s, QColor(190 + 10 * s, 190 + 10 * s, 190 + 10 * s));
            ShowFigures(chart, s, kFigureColours[s - 1], points);
        }
        HitMap hits;
        const QImage image = RenderChartImage(chart, kDefaultChart, 96, &hits);
        for (int s = 1; s <= 3; ++s) {
            const std::vector<QRectF> bars = BarsOf(hits, s);
            ASSERT_EQ(bars.size(), 5u);
            for (int i = 0; i < 5; ++i) {
                SCOPED_TRACE(testing::Message() << "series " << s << " point " << i);
                // The figure's pixels within its point's slot, centred on its bar.
                const double centre = bars[static_cast<std::size_t>(i)].center().x();
                const double slot = bars[1].center().x() - bars[0].center().x();
                const Spread figure = PixelsIn(image, kFigureColours[s - 1], centre - slot / 2, centre + slot / 2);
                EXPECT_GT(figure.count, 12);
                EXPECT_NEAR(figure.CentreX(), centre, bars[0].width() * 1.5);
            }
        }
    }
}

// A 3D bar chart whose front row stands tall: the figures of the rows
// behind may not stand over the bars in front of their own, where they
// would read as those bars' figures.
TEST(ChartTextRoomTest, FiguresOfABackRowStayOffTheBarsInFrontOfIt) {
    ChartModel chart;
    chart.SetChartType(kBar3D);
    Fill(chart, {"North", "South", "East", "West"}, {{80, 85, 78, 90}, {50, 55, 45, 60}, {20, 35, 25, 30}});
    const QColor fills[] = {QColor(230, 150, 40), QColor(120, 200, 120), QColor(160, 160, 160)};
    for (int s = 1; s <= 3; ++s) ColourSeries(chart, s, fills[s - 1]);
    HitMap bare;
    RenderChartImage(chart, kDefaultChart, 96, &bare);
    ASSERT_FALSE(bare.Empty());
    const int back = bare.Shapes().front().series;  // drawn first, so furthest back
    const QColor blue(0, 0, 230);
    ShowFigures(chart, back, blue, 10);

    HitMap hits;
    const QImage image = RenderChartImage(chart, kDefaultChart, 96, &hits);
    int figurePixels = 0, overBarsInFront = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!Near(image.pixel(x, y), blue)) continue;
            ++figurePixels;
            const int under = hits.SeriesAt(QPointF(x + 0.5, y + 0.5));
            if (under != 0 && under != back) ++overBarsInFront;
        }
    EXPECT_GT(figurePixels, 60);
    EXPECT_EQ(overBarsInFront, 0);
    EXPECT_EQ(Blobs(image, blue, 6), 4);  // every figure of the row is there
}

// The point names of a 2D chart in a colour of their own: how many of the
// slots (centred on the bars of a one-series chart) hold name pixels
// below the plot.
struct NamedSlots {
    int named = 0;
    int pointCount = 0;
};

NamedSlots CountNamedSlots(ChartModel& chart, double fontPoints) {
    const QColor green(0, 150, 0);
    ColourSeries(chart, 1, QColor(200, 200, 200));
    VtFont& font = chart.Plot().Axis(kAxisX).Labels().Item(1).Font();
    font.SetSize(static_cast<float>(fontPoints));
    font.Color().Set(green.red(), green.green(), green.blue());
    HitMap hits;
    const QImage image = RenderChartImage(chart, kDefaultChart, 96, &hits);
    const std::vector<QRectF> bars = BarsOf(hits, 1);
    NamedSlots result;
    result.pointCount = static_cast<int>(bars.size());
    if (bars.size() < 2) return result;
    const double slot = bars[1].center().x() - bars[0].center().x();
    const double plotBottom = bars[0].bottom();
    for (const QRectF& bar : bars)
        if (PixelsIn(image, green, bar.center().x() - slot / 2, bar.center().x() + slot / 2, plotBottom + 2).count > 8)
            ++result.named;
    return result;
}

TEST(ChartTextRoomTest, EveryPointNameShowsWrappedOrTurnedBeforeAnyIsLeftOut) {
    const struct {
        const char* what;
        std::vector<QString> names;
        double points;
    } cases[] = {
        {"names of two words, wrapped", {"North East Region", "South East Region", "North West Region", "South West Region"}, 14},
        {"months, turned", {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                            "October", "November", "December"}, 8},
        {"months in a large font, turned", {"January", "February", "March", "April", "May", "June", "July", "August",
                                            "September", "October", "November", "December"}, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartModel chart;
        std::vector<double> values;
        for (std::size_t i = 0; i < c.names.size(); ++i) values.push_back(10 + 7 * double(i % 5));
        Fill(chart, c.names, {values});
        const NamedSlots found = CountNamedSlots(chart, c.points);
        EXPECT_EQ(found.pointCount, static_cast<int>(c.names.size()));
        EXPECT_EQ(found.named, found.pointCount);
    }
}

// On a 3D chart the names stand below the floor's front edge, which the
// turn shortens: a name that finds no room beside the one before it goes a
// row lower or smaller, never away. Each name shows where the picture
// loses green when that name alone is left empty.
TEST(ChartTextRoomTest, EveryPointNameOfA3DChartShows) {
    const std::vector<QString> regions = {"North America", "South America", "Europe", "Asia Pacific"};
    const QColor green(0, 150, 0);
    const auto greenPixels = [&](const std::vector<QString>& names, double points) {
        ChartModel chart;
        Fill(chart, names, {{120, 80, 95, 60}, {118, 83, 97, 58}, {64, 91, 40, 61}});
        chart.SetChartType(kBar3D);
        VtFont& font = chart.Plot().Axis(kAxisX).Labels().Item(1).Font();
        font.SetSize(static_cast<float>(points));
        font.Color().Set(green.red(), green.green(), green.blue());
        const QImage image = RenderChartImage(chart, kDefaultChart, 96);
        return PixelsIn(image, green, 0, image.width()).count;
    };
    for (double points : {8.0, 14.0, 20.0}) {
        SCOPED_TRACE(points);
        const int all = greenPixels(regions, points);
        for (std::size_t i = 0; i < regions.size(); ++i) {
            std::vector<QString> without = regions;
            without[i] = QString();
            EXPECT_GT(all - greenPixels(without, points), 40) << regions[i].toStdString();
        }
    }
}

// Which of a one-series bar chart's slots hold a name below the plot (the
// names in green, each a run of columns with green in them, standing at
// the slot its middle falls in); `slot` comes back too.
struct NameRow {
    std::vector<bool> named;
    double slot = 0;
    QRect firstName;  // the green pixels of the first name
    int names = 0;    // the separate runs of green: two names too near make one
};

NameRow NamesAlong(ChartModel& chart, const QSize& size, const QString& screenshot) {
    const QColor green(0, 150, 0);
    ColourSeries(chart, 1, QColor(200, 200, 200));
    VtFont& font = chart.Plot().Axis(kAxisX).Labels().Item(1).Font();
    font.Color().Set(green.red(), green.green(), green.blue());
    HitMap hits;
    const QImage image = RenderChartImage(chart, size, 96, &hits);
    testing_support::SaveScreenshotImage(image, screenshot);
    // The bars stand on the axis; a legend's swatch of the series stands
    // higher.
    std::vector<QRectF> bars = BarsOf(hits, 1);
    double axis = 0;
    for (const QRectF& bar : bars) axis = std::max(axis, bar.bottom());
    std::erase_if(bars, [axis](const QRectF& bar) { return bar.bottom() < axis - 0.5; });
    NameRow row;
    if (bars.size() < 2) return row;
    row.slot = bars[1].center().x() - bars[0].center().x();
    row.named.assign(bars.size(), false);
    const double firstLeft = bars[0].center().x() - row.slot / 2;
    std::vector<QRect> names;
    for (int x = 0; x < image.width(); ++x) {
        QRect column;
        for (int y = int(bars[0].bottom()) + 2; y < image.height(); ++y)
            if (Near(image.pixel(x, y), green)) column |= QRect(x, y, 1, 1);
        if (column.isNull()) continue;
        // A turned name's thin strokes may leave a clear column or two
        // inside it; two names stand at least three clear columns apart
        // (the least gap the layout keeps between them).
        if (!names.empty() && names.back().right() >= x - 3) names.back() |= column;
        else names.push_back(column);
    }
    for (const QRect& name : names) {
        const int slot = int(std::floor((name.center().x() + 0.5 - firstLeft) / row.slot));
        if (slot >= 0 && slot < int(bars.size())) row.named[std::size_t(slot)] = true;
    }
    if (!names.empty()) row.firstName = names.front();
    row.names = int(names.size());
    return row;
}

// 67 years along the designer's first chart (5.84 in) and one of 14 in:
// the names turn upright before any is left out; where some must be, every
// k-th shows for the smallest k at which turned names stand apart.
TEST(ChartTextRoomTest, NamesTurnBeforeTheyThinAndThinNoMoreThanTheyMust) {
    for (const QSize size : {kDefaultChart, QSize(1344, 393)}) {
        SCOPED_TRACE(size.width());
        ChartModel chart;
        std::vector<QString> years;
        std::vector<double> values;
        for (int year = 1950; year < 1950 + 67; ++year) {
            years.push_back(QString::number(year));
            values.push_back(10 + year % 7);
        }
        Fill(chart, years, {values});
        const NameRow row = NamesAlong(chart, size, QStringLiteral("chart-67-years-%1px").arg(size.width()));
        ASSERT_EQ(row.named.size(), years.size());
        ASSERT_TRUE(row.named[0]);
        EXPECT_GT(row.firstName.height(), 2 * row.firstName.width());  // turned upright
        int step = 1;
        while (step < int(row.named.size()) && !row.named[std::size_t(step)]) ++step;
        for (std::size_t i = 0; i < row.named.size(); ++i)
            EXPECT_EQ(row.named[i], i % std::size_t(step) == 0) << i;
        // One step less would bring the turned names' glyphs (as wide as
        // the first name's pixels) within a few pixels.
        EXPECT_LT((step - 1) * row.slot, row.firstName.width() + 4);
    }
}

std::vector<QString> Years(int first, int count) {
    std::vector<QString> years;
    for (int year = first; year < first + count; ++year) years.push_back(QString::number(year));
    return years;
}

// A turned name needs, along the axis, the height of its own glyphs, not
// the font's whole line: 67 years on a 14 in chart with its legend, a
// Y-axis title and a frame round the plot all show, turned, each apart
// from the next (as they did at 14.5 in). Month names (with descenders)
// and a larger font keep their glyphs apart too.
TEST(ChartTextRoomTest, TurnedNamesTakeTheirGlyphsHeightAndAllShowWhereTheyFit) {
    const std::vector<QString> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<QString> manyMonths;
    for (int i = 0; i < 67; ++i) manyMonths.push_back(months[std::size_t(i % 12)] + QString::number(10 + i / 12));
    const struct {
        const char* what;
        const char* screenshot;
        std::vector<QString> names;
        QSize size;
        double points;  // 0: the chart's own
    } cases[] = {
        {"67 years, 14 in", "chart-67-years-turned-14in", Years(1950, 67), QSize(1344, 393), 0},
        {"67 years, 14.5 in", "chart-67-years-turned-14.5in", Years(1950, 67), QSize(1392, 393), 0},
        {"67 months with descenders, 14 in", "chart-67-months-turned-14in", manyMonths, QSize(1344, 393), 0},
        {"60 years in 12 pt, 14 in", "chart-60-years-12pt-turned-14in", Years(1950, 60), QSize(1344, 393), 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartModel chart;
        std::vector<double> values;
        for (std::size_t i = 0; i < c.names.size(); ++i) values.push_back(10000 + 1000 * double(i % 7));  // five-digit figures
        Fill(chart, c.names, {values});
        chart.SetShowLegend(true);  // as the designer shows it
        chart.Plot().Axis(kAxisY).Title().SetText(QStringLiteral("Sales"));
        chart.Plot().Backdrop().Frame().SetStyle(kFrameSingle);
        if (c.points > 0) chart.Plot().Axis(kAxisX).Labels().Item(1).Font().SetSize(float(c.points));
        const NameRow row = NamesAlong(chart, c.size, QString::fromLatin1(c.screenshot));
        ASSERT_EQ(row.named.size(), c.names.size());
        EXPECT_GT(row.firstName.height(), 2 * row.firstName.width());  // turned upright
        for (std::size_t i = 0; i < row.named.size(); ++i) EXPECT_TRUE(row.named[i]) << i;
        // Each name its own run of pixels, clear of the next.
        EXPECT_EQ(row.names, int(c.names.size()));
    }
}

TEST(ChartTextRoomTest, TheXGridHasALineAtEveryPoint) {
    for (int type : {kBar2D, kLine2D}) {
        SCOPED_TRACE(type);
        ChartModel chart;
        Fill(chart, {"North East Region", "South East Region", "North West Region", "South West Region"},
             {{10, 20, 15, 12}});
        chart.SetChartType(type);
        AxisValueScale& scale = chart.Plot().Axis(kAxisY).ValueScale();
        scale.SetMinimum(0);
        scale.SetMaximum(100);  // the bars keep low, the grid shows above them
        ChartPen& grid = chart.Plot().Axis(kAxisX).Grid().MajorPen();
        grid.SetStyle(kPenSolid);
        grid.Color().Set(0, 0, 255);
        chart.Plot().Axis(kAxisY).Grid().MajorPen().SetStyle(kPenNone);
        chart.Plot().Axis(kAxisX).Labels().Item(1).Font().SetSize(14);
        HitMap hits;
        const QImage image = RenderChartImage(chart, kDefaultChart, 96, &hits);
        // The points' places: bar centres, or the line's hit outline.
        std::vector<double> centres;
        if (type == kBar2D) {
            for (const QRectF& bar : BarsOf(hits, 1)) centres.push_back(bar.center().x());
        } else {
            ASSERT_EQ(hits.Shapes().size(), 1u);
            for (const QPointF& p : hits.Shapes()[0].points) centres.push_back(p.x());
        }
        ASSERT_EQ(centres.size(), 4u);
        for (std::size_t i = 1; i < centres.size(); ++i) {
            const double between = (centres[i - 1] + centres[i]) / 2;
            EXPECT_GT(PixelsIn(image, QColor(0, 0, 255), between - 2, between + 3).count, 40) << i;
        }
    }
}

}  // namespace
