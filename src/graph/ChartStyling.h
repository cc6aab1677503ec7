#pragma once
#include <QString>
#include <array>
#include <cstdint>

// The chart's styling settings, one small value class per kind: a styling
// panel shows one kind, the template replay sets them through the
// designer's styling setters (each group in its panel's file), and the
// chart is drawn with them.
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

// What the colour page and the palette remember: the row of the colour
// page (1 to 24, ColourRows.h; 0 for none) that the next palette pick
// colours, the colour last picked from the palette (0x00BBGGRR) and the
// series last clicked on the chart (from 1; 0 before any click). The
// colours themselves live in the chart.
struct ChartColours {
    static constexpr int kNoTarget = 0;
    static constexpr int kSeriesTarget = 24;
    int ColorTarget = kNoTarget;
    int32_t pickedColor = 0;
    int curSeries = 0;
};

// The two border rows: ticked or not. The frame styles live in the chart,
// the chosen list positions in the rows' lists.
struct ChartBorders {
    bool graphBorderOn = false;
    bool legendBorderOn = false;
};

// The value axis as the limit boxes fix it: whole-number limits and how
// many divisions a label and a tick span.
struct ChartLimits {
    double minimum = 0;
    double maximum = 0;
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
    ChartLimits limits;
    DataLabels labels;
    View3DTurning view;
};

}  // namespace graph
