/*
 * Holds the side bar's decisions apart from its widgets: which panels a click closes, whether
 * series lie in rows, and which chart type a link key stands for. The answers rest on the
 * arguments and fixed values alone.
 */
#include "graph/SideBarRules.h"

#include "platform/chart/ChartCodes.h"

namespace graph {

std::vector<int> BarsClosedByClick(int position) {
    std::vector<int> closed;
    if (position < 1 || position > kSideBarCount) return closed;
    for (int bar = 1; bar <= kSideBarCount; ++bar) {
        // This position closes every panel, its own included.
        if (position == kBarColorSettings) {
            closed.push_back(bar);
        } else if (position == kBarGraphType || position == kBarGraphMode) {
            // These two spare each other and the chart size panel, whichever of them was clicked.
            if (bar != kBarGraphType && bar != kBarGraphMode && bar != kBarChartSize) closed.push_back(bar);
        } else if (bar != position) {
            closed.push_back(bar);
        }
    }
    return closed;
}

bool SeriesInRowsFor(int chartType, bool chosenInRows) {
    return chartType == platform::chart::kPie2D || chosenInRows;
}

const std::vector<GraphTypeLink>& GraphTypeLinks() {
    namespace pc = platform::chart;
    static const std::vector<GraphTypeLink> links = {
        {"1a", "2D Bar", pc::kBar2D, false},  {"1b", "2D Line", pc::kLine2D, false},
        {"1c", "2D Pie", pc::kPie2D, false},  {"1h", "2D Area", pc::kArea2D, false},
        {"1d", "3D Bar", pc::kBar3D, true},   {"1e", "3D Line", pc::kLine3D, true},
        {"1f", "3D Step", pc::kStep3D, true}, {"1g", "3D Area", pc::kArea3D, true},
    };
    return links;
}

// The match is exact, case included: "1d" finds 3D Bar, "1D" gives null. The pointer stays valid
// because the list is static.
const GraphTypeLink* FindGraphTypeLink(const QString& key) {
    for (const GraphTypeLink& link : GraphTypeLinks())
        if (key == QLatin1String(link.key)) return &link;
    return nullptr;
}

}  // namespace graph
