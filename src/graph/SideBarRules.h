#pragma once
#include <QString>
#include <vector>

// The designer's side bar as rules, apart from the control: which bars a
// header click closes, and what each graph-type link stands for.
namespace graph {

// Bar positions of the side bar, from the top.
enum SideBar : int {
    kBarGraphType = 1,
    kBarGraphMode,
    kBarFonts,
    kBarChartSize,
    kBarCanvasSize,
    kBar3DEffects,
    kBarLegend,
    kBarGraphSettings,
    kBarGraphProperties,
    kBarColorSettings,
};
inline constexpr int kSideBarCount = 10;

// The bars a click on the header at `position` closes: the type and mode
// bars leave each other and the chart size open; any other settings bar
// stays open alone; the colour settings bar closes all ten (itself too).
std::vector<int> BarsClosedByClick(int position);

// One graph-type link of the first bar.
struct GraphTypeLink {
    const char* key;
    const char* text;
    int code;  // the chart's graph type code
    bool threeD;
};

// Whether a chart of `chartType` draws its data series in rows when the
// Graph Mode bar asks for `chosenInRows`: a pie always does, so it is one
// pie of all the records (in columns every record would be a pie of one
// full slice); every other type does as it is asked.
bool SeriesInRowsFor(int chartType, bool chosenInRows);

// The eight links in display order.
const std::vector<GraphTypeLink>& GraphTypeLinks();
// The link with exactly this key, or nullptr.
const GraphTypeLink* FindGraphTypeLink(const QString& key);

}  // namespace graph
