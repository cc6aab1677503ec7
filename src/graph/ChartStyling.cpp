/*
 * Merges one chart styling over another, setting by setting. An optional that is unset in the
 * upper styling keeps the lower one's value; the legend, the titles and the series colours follow
 * rules of their own.
 */
#include "graph/ChartStyling.h"

#include <algorithm>

namespace graph {

namespace {

template <typename Value>
void overlay(std::optional<Value>& base, const std::optional<Value>& over) {
    if (over) base = over;
}

}  // namespace

void ChartStyling::SetSeriesColour(int series, const QColor& colour) {
    // Erasing first keeps one entry per series and moves a recoloured one to the end: with 1 and 2
    // set, setting 1 again leaves 2, 1.
    std::erase_if(seriesColours, [series](const SeriesColour& set) { return set.series == series; });
    seriesColours.push_back({series, colour});
}

void Overlay(ChartStyling& base, const ChartStyling& over) {
    overlay(base.seriesInRows, over.seriesInRows);
    base.legend = over.legend;
    for (size_t axis = 0; axis < base.grids.size(); ++axis) overlay(base.grids[axis], over.grids[axis]);
    overlay(base.secondYAxis, over.secondYAxis);
    overlay(base.pieLabels, over.pieLabels);
    overlay(base.valueLabels, over.valueLabels);
    for (int part = 0; part < kFontParts; ++part) {
        overlay(base.fonts[part].name, over.fonts[part].name);
        overlay(base.fonts[part].size, over.fonts[part].size);
        overlay(base.fonts[part].style, over.fonts[part].style);
    }
    // The pairs hold pointers, so writing through row changes base itself although the pair is a
    // copy.
    for (auto [row, from] : {std::pair{&base.legendBorder, &over.legendBorder}, {&base.graphBorder, &over.graphBorder}}) {
        overlay(row->on, from->on);
        overlay(row->style, from->style);
    }
    for (int element = 0; element < kChartElements; ++element) overlay(base.colours[element], over.colours[element]);
    for (int element = 0; element < kFilledElements; ++element) overlay(base.fills[element], over.fills[element]);
    for (const SeriesColour& series : over.seriesColours) base.SetSeriesColour(series.series, series.colour);
    // The titles travel as a pair: an X title with an empty Y title also clears base's Y title.
    if (!over.xTitle.isEmpty() || !over.yTitle.isEmpty()) {
        base.xTitle = over.xTitle;
        base.yTitle = over.yTitle;
    }
    overlay(base.limits, over.limits);
    overlay(base.view, over.view);
}

}  // namespace graph
