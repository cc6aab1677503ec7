#pragma once
#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The styling a user gives the chart, as a value without any window: what
// a project template holds of it and what the designer applies to its
// chart (StylingApply.h). StylingCodec.h reads it from a template's lines
// and writes it back. A setting the value leaves unset leaves the chart as
// it stands (as the designer's load left it).
namespace graph {

// The chart's text parts the font panel lists, in its order (its entries 1
// to 8).
enum class FontPart { AxisX, AxisY, AxisZ, TitleX, TitleY, TitleZ, Values, Legend };
inline constexpr int kFontParts = 8;

// One text part's typeface: the name, the size in points and the style
// code (0 regular, 1 bold, 2 italic, 3 bold italic), each set or not.
struct FontStyling {
    std::optional<QString> name;
    std::optional<double> size;
    std::optional<int> style;

    bool operator==(const FontStyling&) const = default;
};

// The elements of the chart the colour page colours, in the page's order
// (its rows 1 to 23; row 24 colours a series).
enum class ChartElement {
    GraphBack,
    LegendBack,
    Wall,
    AxisLabelsX,
    AxisLabelsY,
    AxisLabelsY2,
    AxisLabelsZ,
    LegendText,
    GridX,
    GridY,
    GridY2,
    GridZ,
    AxisLineX,
    AxisLineY,
    AxisLineY2,
    AxisLineZ,
    TitleX,
    TitleY,
    TitleY2,
    TitleZ,
    GraphBorder,
    LegendBorder,
    Values,
};
inline constexpr int kChartElements = 23;
// The first three elements (the graph back, the legend back, the wall) are
// filled or not.
inline constexpr int kFilledElements = 3;

// The colour of one series (numbered from 1): its line on the line types,
// the fill of its points on the others.
struct SeriesColour {
    int series = 0;
    QColor colour;

    bool operator==(const SeriesColour&) const = default;
};

// A border row ("Graph Border", "Legend Border"): ticked or not, and the
// position of its frame style in the row's list (-1 none chosen yet, 0
// none, 1 single line, 2 double line, 3 thick inner, 4 thick outer).
struct BorderStyling {
    std::optional<bool> on;
    std::optional<int> style;

    bool operator==(const BorderStyling&) const = default;
};

// The value axis as the limit boxes fix it: whole-number limits and how
// many divisions a label and a tick span.
struct ChartLimits {
    double minimum = 0;
    double maximum = 0;
    int divisionPerLabel = 0;
    int divisionPerTick = 0;

    bool operator==(const ChartLimits&) const = default;
};

// The 3D view, in degrees.
struct ViewAngles {
    float elevation = 0;
    float rotation = 0;

    bool operator==(const ViewAngles&) const = default;
};

// Every styling setting of one chart. Grids are by axis (0 X, 1 Y, 2 the
// second Y, 3 Z); the series colours are kept in the order they were set,
// a later one for a series winning.
struct ChartStyling {
    std::optional<bool> seriesInRows;
    bool legend = false;  // a styling that does not show the legend hides it
    std::array<std::optional<bool>, 4> grids;
    std::optional<bool> secondYAxis;
    // "Show Data" as last set on a pie and on any other chart.
    std::optional<bool> pieLabels;
    std::optional<bool> valueLabels;
    std::array<FontStyling, kFontParts> fonts;
    BorderStyling legendBorder;
    BorderStyling graphBorder;
    std::array<std::optional<QColor>, kChartElements> colours;
    // Whether the graph back, the legend back and the wall are filled, in
    // that order: an emptied box takes a fill away, a typed colour keeps
    // the fill as it stands, a picked one fills.
    std::array<std::optional<bool>, kFilledElements> fills;
    std::vector<SeriesColour> seriesColours;
    // Empty: no title. Two empty titles leave the chart's own.
    QString xTitle;
    QString yTitle;
    std::optional<ChartLimits> limits;
    std::optional<ViewAngles> view;

    FontStyling& Font(FontPart part) { return fonts[static_cast<int>(part)]; }
    const FontStyling& Font(FontPart part) const { return fonts[static_cast<int>(part)]; }
    std::optional<QColor>& Colour(ChartElement element) { return colours[static_cast<int>(element)]; }
    const std::optional<QColor>& Colour(ChartElement element) const { return colours[static_cast<int>(element)]; }
    // The fill of the graph back, the legend back or the wall.
    std::optional<bool>& Fill(ChartElement element) { return fills.at(static_cast<size_t>(element)); }
    const std::optional<bool>& Fill(ChartElement element) const { return fills.at(static_cast<size_t>(element)); }
    // Sets the series' colour, in place of any it had.
    void SetSeriesColour(int series, const QColor& colour);

    bool operator==(const ChartStyling&) const = default;
};

// The settings `over` sets put in place of `base`'s, as applying `over` to a
// chart styled with `base` leaves it: the legend always, the titles when
// either says something, the series colours added (a series' later colour
// winning).
void Overlay(ChartStyling& base, const ChartStyling& over);

}  // namespace graph
