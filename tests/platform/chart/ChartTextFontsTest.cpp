// Every text of the chart is drawn in its own font: axis labels, axis
// titles, data labels and the legend each in the family, size, boldness
// and slant their VtFont holds, on 2D, pie and 3D charts.
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

namespace {

using namespace platform::chart;

// The texts a painter drew, each with the font it was drawn in.
class TextRecorder : public QPaintEngine {
public:
    // A multimap, because one text can be drawn several times and in different fonts. Each drawing
    // keeps its own entry, so a wrong one can't be hidden by a right one.
    std::multimap<QString, QFont> texts;

    // QPainter stays inactive when the engine's begin() returns false, and then no text would
    // arrive here at all.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // The item carries the font it is drawn with, which is why updateState can ignore the
    // painter's state. Each call stores the string exactly as it arrives: the tests look texts up
    // whole, so one drawn in pieces, or as a path, counts as not drawn.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.emplace(item.text(), item.font()); }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }
};

// Owns its engine, so the device must outlive any painter on it and the texts must be copied out
// before it goes.
class RecordingDevice : public QPaintDevice {
public:
    TextRecorder engine;
    // Qt declares paintEngine() const yet wants a mutable engine. Writing through the cast pointer
    // is defined only while the device object itself isn't const, as in DrawnTexts.
    QPaintEngine* paintEngine() const override { return const_cast<TextRecorder*>(&engine); }

protected:
    // The size matches the rectangle DrawnTexts renders into. At 96 dots per inch a 12 point font
    // is 16 pixels high.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return 800;
        case PdmHeight: return 600;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Qt reads this ratio as a fixed-point number, so the scale factor itself means 1.0; a
        // plain 1 would mean a ratio close to zero.
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 1000;
        }
    }
};

// The six values are all different: 10 * row + column gives 11, 21, 31 for the first series and
// 12, 22, 32 for the second. SetData takes no position, so SetColumn and SetRow must come before
// it.
void Fill(ChartModel& chart, int type) {
    chart.SetChartType(type);
    chart.SetRowCount(3);
    chart.SetColumnCount(2);
    for (int column = 1; column <= 2; ++column) {
        chart.SetColumn(column);
        chart.SetColumnLabel(QStringLiteral("Series%1").arg(column));
        for (int row = 1; row <= 3; ++row) {
            chart.SetRow(row);
            chart.SetRowLabel(QStringLiteral("Item%1").arg(row));
            chart.SetData(QString::number(10 * row + column));
        }
    }
}

// Style 1 is bold, 2 italic and 3 both. The callers pass it by hand, so it has to agree with the
// two flags of the matching Expected constant.
void Give(VtFont& font, const char* family, double size, int style) {
    font.SetName(QString::fromLatin1(family));
    font.SetSize(size);
    font.SetStyle(style);
}

// The painter is ended before the recording is read, and the map is returned as a copy because the
// device dies with this function.
std::multimap<QString, QFont> DrawnTexts(const ChartModel& chart) {
    RecordingDevice device;
    QPainter painter(&device);
    RenderChart(chart, painter, QRectF(0, 0, 800, 600));
    painter.end();
    return device.engine.texts;
}

struct Expected {
    const char* family;
    double size;
    bool bold, italic;
};

// Sizes are compared exactly, which works because halves and whole numbers have exact binary
// forms. A font sized in pixels reports a point size of -1 and never matches.
bool DrawnIn(const QFont& drawn, const Expected& font) {
    return drawn.family() == QLatin1String(font.family) && drawn.pointSizeF() == font.size &&
           drawn.bold() == font.bold && drawn.italic() == font.italic;
}

// How often `text` was drawn in `font`.
int TimesDrawnIn(const std::multimap<QString, QFont>& texts, const QString& text, const Expected& font) {
    const auto [first, last] = texts.equal_range(text);
    return static_cast<int>(std::count_if(first, last, [&](const auto& drawn) { return DrawnIn(drawn.second, font); }));
}

// Every drawing of `text` in the expected font, and at least one.
void ExpectDrawnIn(const std::multimap<QString, QFont>& texts, const QString& text, const Expected& font) {
    SCOPED_TRACE(text.toStdString());
    const auto [first, last] = texts.equal_range(text);
    // Leaves only this helper when the text is missing; the calling test goes on to its next text.
    ASSERT_NE(first, last) << "not drawn";
    for (auto it = first; it != last; ++it) {
        EXPECT_EQ(it->second.family(), QString::fromLatin1(font.family));
        EXPECT_DOUBLE_EQ(it->second.pointSizeF(), font.size);
        EXPECT_EQ(it->second.bold(), font.bold);
        EXPECT_EQ(it->second.italic(), font.italic);
    }
}

// No two of these fonts have the same size, so a text drawn in another's font is always noticed. Y
// labels and values differ in nothing else: 9 against 7.5 points.
constexpr Expected kXLabels{"DejaVu Serif", 13, true, false};
constexpr Expected kYLabels{"DejaVu Sans Mono", 9, false, true};
constexpr Expected kY2Labels{"DejaVu Sans", 11, true, true};
constexpr Expected kXTitle{"DejaVu Serif", 17.5, true, true};
constexpr Expected kYTitle{"DejaVu Sans Mono", 15, true, false};
constexpr Expected kValues{"DejaVu Sans Mono", 7.5, false, true};
constexpr Expected kLegend{"DejaVu Serif", 12, false, true};

// A chart whose every text has a font of its own.
void GiveEveryTextItsFont(ChartModel& chart) {
    ChartPlot& plot = chart.Plot();
    Give(plot.Axis(kAxisX).Labels().Item(1).Font(), kXLabels.family, kXLabels.size, 1);
    Give(plot.Axis(kAxisY).Labels().Item(1).Font(), kYLabels.family, kYLabels.size, 2);
    Give(plot.Axis(kAxisY2).Labels().Item(1).Font(), kY2Labels.family, kY2Labels.size, 3);
    plot.Axis(kAxisX).Title().SetText(QStringLiteral("Across"));
    plot.Axis(kAxisY).Title().SetText(QStringLiteral("Upwards"));
    Give(plot.Axis(kAxisX).Title().Font(), kXTitle.family, kXTitle.size, 3);
    Give(plot.Axis(kAxisY).Title().Font(), kYTitle.family, kYTitle.size, 1);
    // Reaches just the series the chart has at this moment, so Fill must run first.
    for (int series = 1; series <= chart.SeriesCount(); ++series)
        Give(plot.SeriesCollection().Item(series).DataPoints(kAllPoints).DataPointLabel().Font(), kValues.family,
             kValues.size, 2);
    Give(chart.Legend().Font(), kLegend.family, kLegend.size, 2);
}

TEST(ChartTextFontsTest, EveryTextOfA2DChartIsDrawnInItsOwnFont) {
    ChartModel chart;
    Fill(chart, kBar2D);
    // The count at the end needs figures on the second Y axis, so it has to be showing.
    chart.Plot().Axis(kAxisY2).Scale().SetHide(false);
    GiveEveryTextItsFont(chart);
    for (int series = 1; series <= 2; ++series) {
        PointLabel& label = chart.Plot().SeriesCollection().Item(series).DataPoints(kAllPoints).DataPointLabel();
        label.SetLocationType(kLabelAbove);
        label.SetComponent(kLabelValue);
    }
    const auto texts = DrawnTexts(chart);
    ExpectDrawnIn(texts, QStringLiteral("Item2"), kXLabels);
    ExpectDrawnIn(texts, QStringLiteral("Across"), kXTitle);
    ExpectDrawnIn(texts, QStringLiteral("Upwards"), kYTitle);
    ExpectDrawnIn(texts, QStringLiteral("32"), kValues);  // a value nowhere on the scale
    ExpectDrawnIn(texts, QStringLiteral("Series2"), kLegend);
    // The scale's figures stand on both Y axes: left in Y's font, right in Y2's.
    int yFigures = 0, y2Figures = 0;
    // Scale figures are recognised by font, since their wording is the renderer's choice.
    for (const auto& [text, font] : texts) {
        if (DrawnIn(font, kYLabels)) ++yFigures;
        if (DrawnIn(font, kY2Labels)) ++y2Figures;
    }
    // Without this check the comparison below would also pass with no figures drawn, as 0 equals
    // 0.
    EXPECT_GT(yFigures, 1);
    EXPECT_EQ(y2Figures, yFigures);
}

TEST(ChartTextFontsTest, PieAnd3DChartsDrawTheirTextsInTheirFonts) {
    ChartModel pie;
    Fill(pie, kPie2D);
    GiveEveryTextItsFont(pie);
    for (int series = 1; series <= 2; ++series) {
        PointLabel& label = pie.Plot().SeriesCollection().Item(series).DataPoints(kAllPoints).DataPointLabel();
        label.SetLocationType(kLabelInside);
        label.SetComponent(kLabelPercent);
        label.SetPercentFormat(QStringLiteral("0%"));
    }
    const auto pieTexts = DrawnTexts(pie);
    // One pie per item, named in the X labels' font; the legend names the slices.
    ExpectDrawnIn(pieTexts, QStringLiteral("Item3"), kXLabels);
    ExpectDrawnIn(pieTexts, QStringLiteral("Series2"), kLegend);
    // The loop checks nothing if no text ends in a percent sign, so the flag makes that case fail.
    // The exact percentages depend on rounding (11 of 23 is 47.8), hence the search by last
    // character.
    bool percentDrawn = false;
    for (const auto& [text, font] : pieTexts)
        if (text.endsWith(QLatin1Char('%'))) {
            percentDrawn = true;
            EXPECT_EQ(font.family(), QLatin1String(kValues.family));
            EXPECT_DOUBLE_EQ(font.pointSizeF(), kValues.size);
        }
    EXPECT_TRUE(percentDrawn);

    // "Series1" is expected in two fonts on this chart. ExpectDrawnIn would reject the second one,
    // so the last check counts only the drawings in the legend's font.
    ChartModel scene;
    Fill(scene, kBar3D);
    GiveEveryTextItsFont(scene);
    const auto sceneTexts = DrawnTexts(scene);
    ExpectDrawnIn(sceneTexts, QStringLiteral("Item1"), kXLabels);
    ExpectDrawnIn(sceneTexts, QStringLiteral("Across"), kXTitle);
    // The series name the depth axis too, in its own labels' font.
    EXPECT_EQ(TimesDrawnIn(sceneTexts, QStringLiteral("Series1"), kLegend), 1);
}

}  // namespace
