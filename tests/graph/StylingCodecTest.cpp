// The chart's styling as a template stores it: what its lines decode to,
// what they refuse, and that every stored setting comes back as written.
#include "StylingSamples.h"
#include "graph/StylingCodec.h"
#include "graph/TemplateValues.h"
#include "state/StoreKeys.h"

#include <QSet>
#include <gtest/gtest.h>

using graph::ChartElement;
using graph::ChartStyling;
using graph::DecodeStyling;
using graph::EncodeStyling;
using graph::FontPart;
namespace keys = state::keys;

namespace {

QString keyOf(const QString& line) { return line.left(line.indexOf(QLatin1Char(':'))); }

// Every key the styling is stored under.
QSet<QString> StylingKeys() {
    QSet<QString> all;
    for (int i = 0; i < graph::kFontParts; ++i)
        for (const char* k : {keys::FontKeys[i], keys::FontSizeKeys[i], keys::StyleKeys[i]}) all << QString::fromLatin1(k);
    for (const char* k : {keys::GraphMode, keys::Legend, keys::XGrid, keys::YGrid, keys::Y2Grid, keys::ZGrid,
                          keys::Y2Axis, keys::DataPie, keys::DataBar, keys::LBorderOn, keys::LegendBorder,
                          keys::GBorderOn, keys::GraphBorder, keys::GBorderFrame, keys::Xtitle, keys::Ytitle,
                          keys::MinLimit, keys::MaxLimit, keys::MinDiv, keys::MaxDiv, keys::Elevation,
                          keys::Rotation})
        all << QString::fromLatin1(k);
    for (int i = 0; i < graph::kChartElements; ++i) all << QString::fromLatin1(graph::ElementKey(ChartElement(i)));
    return all;
}

}  // namespace

TEST(StylingCodec, EveryStoredSettingComesBackAsWritten) {
    const ChartStyling every = EverySetting();
    const QStringList lines = EncodeStyling(every);
    EXPECT_EQ(DecodeStyling(lines), every);
    // Every key is written, and each one carries its own setting: without
    // its line the styling comes back otherwise.
    QSet<QString> written;
    for (const QString& line : lines)
        if (!keyOf(line).startsWith(QLatin1String("BarCol"))) written << keyOf(line);
    EXPECT_EQ(written, StylingKeys());
    const auto comesBack = [&](const QStringList& some) {
        try {
            return DecodeStyling(some) == every;
        } catch (const graph::BadTemplateValue&) {
            return false;
        }
    };
    for (int i = 0; i < lines.size(); ++i) {
        // The mark tells how an unticked graph border row reads; beside a
        // ticked one it changes nothing (AnOlderProjectsBorderColour...).
        if (keyOf(lines[i]) == QLatin1String(keys::GBorderFrame)) continue;
        QStringList without = lines;
        without.removeAt(i);
        EXPECT_FALSE(comesBack(without)) << lines[i].toStdString();
    }
    // A styling without any setting, and one of each setting alone.
    EXPECT_EQ(DecodeStyling(EncodeStyling(ChartStyling())), ChartStyling());
    ChartStyling alone;
    alone.Font(FontPart::Legend).size = 9;
    alone.Colour(ChartElement::Values) = QColor(Qt::black);
    alone.graphBorder = {false, 0};
    alone.legendBorder = {false, std::nullopt};
    alone.seriesColours = {{0, QColor(Qt::white)}, {2, QColor(1, 2, 3)}, {0, QColor(Qt::black)}};
    EXPECT_EQ(DecodeStyling(EncodeStyling(alone)), alone);
}

// The texts the designer writes, and older spellings and forms a template
// may hold.
TEST(StylingCodec, ReadsTheTextsTheDesignerWrites) {
    const ChartStyling s = DecodeStyling(
        {"FontX:DejaVu Serif", "FontSizeX:10.5", "TitleXFontSize:10.5", "StyleY:3", "GraphMode:True", "Legend:False",
         "XGrid:1", "YGrid:0", "Y2Grid:7", "Y2Axis:True", "DataPie:False", "DataBar:True", "LBorderOn:True",
         "LegendBorder:-1", "GBorderOn:False", "GraphBorder:0", "GBCol:255", "XCol:-1", "BarCol2:2,65280",
         "BarCol9:1,16711680", "XTitle:Old", "Xtitle:Months", "YTitle:Units", "MinLimit:2.5", "MaxLimit:40000.5",
         "MinDiv:1", "MaxDiv:4", "MinLimit:-0.4", "Elevation:20", "Rotation:35.5", "GraphMode:sideways"});
    EXPECT_EQ(s.Font(FontPart::AxisX).name, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(s.Font(FontPart::AxisX).size, 10.5);
    EXPECT_EQ(s.Font(FontPart::TitleX).size, 10.5);
    EXPECT_EQ(s.Font(FontPart::AxisY).style, 3);
    EXPECT_FALSE(s.seriesInRows);  // the last GraphMode names no orientation
    EXPECT_FALSE(s.legend);
    EXPECT_EQ(s.grids, (std::array<std::optional<bool>, 4>{true, false, false, std::nullopt}));
    EXPECT_EQ(s.secondYAxis, true);
    EXPECT_EQ(s.pieLabels, false);
    EXPECT_EQ(s.valueLabels, true);
    EXPECT_EQ(s.legendBorder, (graph::BorderStyling{true, -1}));
    EXPECT_EQ(s.graphBorder, (graph::BorderStyling{false, 0}));
    EXPECT_EQ(s.Colour(ChartElement::GraphBack), QColor(255, 0, 0));
    EXPECT_EQ(s.Colour(ChartElement::AxisLineX), QColor(255, 255, 255));  // the top byte counts for nothing
    EXPECT_FALSE(s.Colour(ChartElement::Wall));
    // The series is the value's, not the key's.
    EXPECT_EQ(s.seriesColours, (std::vector<graph::SeriesColour>{{2, QColor(0, 255, 0)}, {1, QColor(0, 0, 255)}}));
    EXPECT_EQ(s.xTitle, QStringLiteral("Months"));
    EXPECT_EQ(s.yTitle, QStringLiteral("Units"));
    EXPECT_EQ(s.limits, (graph::ChartLimits{0, 40000, 1, 4}));  // the last of each, whole numbers
    EXPECT_EQ(s.view, (graph::ViewAngles{20, 35.5f}));

    // Settings the chart does not take are none; a legend without its line is hidden.
    const ChartStyling none = DecodeStyling({"FontSizeX:0", "FontSizeY:big", "LegendFontSize:0.4", "TitleXFontSize:0.4",
                                             "FontZ:   ", "StyleX:7", "Elevation:20", "LBorderOn:False",
                                             "LegendBorder:3"});
    EXPECT_FALSE(none.Font(FontPart::AxisX).size || none.Font(FontPart::AxisY).size || none.Font(FontPart::Legend).size);
    EXPECT_EQ(none.Font(FontPart::TitleX).size, 0.4);
    EXPECT_FALSE(none.Font(FontPart::AxisZ).name);
    EXPECT_FALSE(none.Font(FontPart::AxisX).style);
    EXPECT_FALSE(none.view);  // the rotation is missing
    EXPECT_EQ(none.legendBorder, (graph::BorderStyling{false, std::nullopt}));
    EXPECT_FALSE(none.legend);
}

// A value that does not convert is told by its key and text; the first in
// the order a reopened project applies them is the one told.
TEST(StylingCodec, ValuesThatDoNotConvertAreToldByKey) {
    struct Case {
        QStringList lines;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {{"StyleX:bold"}, "StyleX", "bold"},
        {{"LBorderOn:True", "LegendBorder:5"}, "LegendBorder", "5"},
        {{"GBorderOn:True"}, "GraphBorder", ""},
        {{"GraphBorder:thick"}, "GraphBorder", "thick"},
        {{"GBCol:red"}, "GBCol", "red"},
        {{"BarCol1:255"}, "BarCol1", "255"},
        {{"BarCol1:x,255"}, "BarCol1", "x"},
        {{"MinLimit:0", "MaxLimit:9", "MinDiv:1"}, "MaxDiv", ""},
        {{"XCol:4294967296"}, "XCol", "4294967296"},
        {{"Elevation:high", "Rotation:10"}, "Elevation", "high"},
        // The fonts' styles come first, the series colours before the limits.
        {{"MinLimit:x", "MaxLimit:1", "MinDiv:1", "MaxDiv:1", "BarCol1:1", "StyleZ:z"}, "StyleZ", "z"},
        {{"MinLimit:x", "MaxLimit:1", "MinDiv:1", "MaxDiv:1", "BarCol1:1"}, "BarCol1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(' ').toStdString());
        try {
            DecodeStyling(c.lines);
            ADD_FAILURE() << "decoded";
        } catch (const graph::BadTemplateValue& bad) {
            EXPECT_EQ(bad.Key(), QString::fromLatin1(c.key));
            EXPECT_EQ(bad.Text(), QString::fromLatin1(c.text));
        }
    }
}

// Whether the backs and the wall are filled goes under keys of its own;
// a project without them (an older one) leaves the fills to the colours.
TEST(StylingCodec, FillsAreStoredBesideTheirColoursAndOlderProjectsLackThem) {
    ChartStyling s;
    s.Colour(ChartElement::GraphBack) = QColor(255, 0, 0);
    s.Fill(ChartElement::GraphBack) = false;
    s.Fill(ChartElement::LegendBack) = true;
    s.Fill(ChartElement::Wall) = false;
    const QStringList lines = EncodeStyling(s);
    for (const char* line : {"GBFill:False", "LBFill:True", "GWFill:False", "GBCol:255"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    EXPECT_EQ(DecodeStyling(lines), s);

    const ChartStyling older = DecodeStyling({QStringLiteral("GBCol:255"), QStringLiteral("LBCol:65280")});
    for (ChartElement filled : {ChartElement::GraphBack, ChartElement::LegendBack, ChartElement::Wall})
        EXPECT_FALSE(older.Fill(filled).has_value()) << int(filled);
    // Anything but "True" is no fill, as for the other switches.
    EXPECT_EQ(DecodeStyling({QStringLiteral("GWFill:yes")}).Fill(ChartElement::Wall), std::optional<bool>(false));
}

// A graph border row unticked and a border colour: a project without the
// mark this program writes (an older one) stored "0" for the row whatever
// frame the colour gave, and the colour's frame is the row's style; with
// the mark the stored style is the frame. The styling read is written back
// in this program's form.
TEST(StylingCodec, AnOlderProjectsBorderColourFramesOverItsUntickedRow) {
    const struct {
        QStringList lines;
        graph::BorderStyling graphBorder;
    } cases[] = {
        {{"GBorderOn:False", "GraphBorder:0", "GBRCol:255"}, {false, 1}},
        {{"GBorderOn:False", "GraphBorder:0", "GBRCol:255", "GBorderFrame:True"}, {false, 0}},
        {{"GBorderOn:False", "GraphBorder:0", "GBRCol:255", "GBorderFrame:yes"}, {false, 1}},
        {{"GBorderOn:False", "GraphBorder:1", "GBRCol:255", "GBorderFrame:True"}, {false, 1}},
        {{"GBorderOn:False", "GraphBorder:0"}, {false, 0}},
        {{"GraphBorder:2", "GBorderOn:True", "GBRCol:255"}, {true, 2}},
        {{"GraphBorder:-1", "GBorderOn:True", "GBRCol:255"}, {true, -1}},
        // No row: the colour frames the plot by the graph back when applied.
        {{"GBRCol:255"}, {std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(' ').toStdString());
        const ChartStyling read = DecodeStyling(c.lines);
        EXPECT_EQ(read.graphBorder, c.graphBorder);
        EXPECT_TRUE(EncodeStyling(read).contains(QStringLiteral("GBorderFrame:True")));
        EXPECT_EQ(DecodeStyling(EncodeStyling(read)), read);
    }
}
