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

// The typeface of one chart component.
struct FontSetting {
    QString name;
    double size = 0;  // points
    int style = 0;    // 0 regular, 1 bold, 2 italic, 3 bold italic
};

// The fonts of the components the font panel lists, in its order.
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

// The turning of the 3D view (degrees): the chart holds the view itself;
// this is where the view stood when Rotate was pressed or Stop last halted
// it, and how far the next tick takes it from there.
class View3DTurning {
public:
    struct Angles {
        float elevation;
        float rotation;  // 0 to less than 360
    };
    // Rotate and Stop remember where the view stands; Stop also makes the
    // next tick a degree further.
    void Start(float elevation, float rotation);
    void Stop(float elevation, float rotation);
    // One tick of the rotation: the start angle plus the step, which then
    // grows by a degree (the first tick after the load repeats the start).
    Angles NextTurn();
    // One tick of the elevation's raise (no higher than looking straight down).
    Angles NextRaise();

private:
    float startElevation_ = 0;
    float startRotation_ = 0;
    int rotationStep_ = 0;  // 0 at the load, 1 after every Stop
    int elevationStep_ = 0;
};

// Every kind of styling setting of one chart.
struct ChartStyling {
    ChartFonts fonts;
    ChartColours colours;
    ChartBorders borders;
    ChartTitles titles;
    ChartLimits limits;
    DataLabels labels;
    View3DTurning view;
};

}  // namespace graph
