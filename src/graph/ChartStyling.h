#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <map>

// The chart's styling settings, one small value class per kind: a styling
// panel shows one kind, the template replay sets them through the
// designer's styling setters (frmGraphStylingSetters.cpp, grouped by these
// classes), and the chart is drawn with them.
namespace graph {

// The typeface of one chart component as the font panel shows it: the
// name, the size as the chart reported it (for example "9.75") and the
// style code (0 regular, 1 bold, 2 italic, 3 bold italic), as texts.
struct FontSetting {
    QString name;
    QString size;
    QString style;
};

// The fonts of the components the font panel lists, in its order (its
// entries 1 to 8).
struct ChartFonts {
    enum Component { AxisX, AxisY, AxisZ, TitleX, TitleY, TitleZ, Values, Legend, kComponents };
    std::array<FontSetting, kComponents> components;
};

// Colours as colour values (0x00BBGGRR), by the element they paint, and the
// fill colour of each series (numbered from 1).
struct ChartColours {
    enum Element {
        GraphBack, LegendBack, GraphBorder, LegendBorder, GraphWall,
        GridX, GridY, GridY2, GridZ, AxisX, AxisY, AxisY2, AxisZ,
        LabelsX, LabelsY, LabelsY2, LabelsZ, TitleX, TitleY, TitleY2, TitleZ,
        Values, LegendLabels, kElements
    };
    std::array<int32_t, kElements> elements{};
    std::map<int, int32_t> series;
};

// The frames of the plot and of the legend: border style positions 0 to 4.
struct ChartBorders {
    int plot = 0;
    int legend = 0;
};

// The axis titles.
struct ChartTitles {
    QString x;
    QString y;
};

// The value axis: its limits and how many divisions a label and a tick span.
struct ChartLimits {
    int minimum = 0;
    int maximum = 0;
    int divisionPerLabel = 0;
    int divisionPerTick = 0;
};

// Value labels: above the points of every series, or percentages inside the
// slices of a pie.
struct DataLabels {
    bool onPoints = false;
    bool onPie = false;
};

// The 3D view, in degrees.
struct View3D {
    float elevation = 0;
    float rotation = 0;
};

// Every kind of styling setting of one chart.
struct ChartStyling {
    ChartFonts fonts;
    ChartColours colours;
    ChartBorders borders;
    ChartTitles titles;
    ChartLimits limits;
    DataLabels labels;
    View3D view;
};

}  // namespace graph
