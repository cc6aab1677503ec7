#pragma once
#include "graph/ChartStyling.h"

// A styling with every setting given, each to a value unlike the chart's
// own, for the codec's and the applier's tests.
inline graph::ChartStyling EverySetting() {
    using graph::ChartElement;
    using graph::FontPart;
    graph::ChartStyling s;
    s.seriesInRows = true;
    s.legend = true;
    s.grids = {true, false, true, true};
    s.secondYAxis = true;
    s.pieLabels = false;
    s.valueLabels = true;
    const char* const names[] = {"DejaVu Serif", "DejaVu Sans Mono", "DejaVu Serif", "DejaVu Sans Mono",
                                 "DejaVu Serif", "DejaVu Sans Mono", "DejaVu Serif", "DejaVu Sans Mono"};
    for (int i = 0; i < graph::kFontParts; ++i) {
        s.fonts[i].name = QString::fromLatin1(names[i]);
        s.fonts[i].size = 11 + i + (i >= 3 && i <= 6 ? 0.5 : 0);  // titles and values take halves
        s.fonts[i].style = i % 4;
    }
    s.legendBorder = {true, 2};
    s.graphBorder = {true, 4};
    for (int i = 0; i < graph::kChartElements; ++i) s.colours[i] = QColor(10 * i, 255 - 5 * i, 3 * i);
    s.seriesColours = {{1, QColor(255, 0, 0)}, {3, QColor(0, 0, 255)}, {2, QColor(0, 128, 0)}};
    s.xTitle = QStringLiteral("Months: Jan to Dec");
    s.yTitle = QStringLiteral("Units");
    s.limits = graph::ChartLimits{-40, 150000, 2, 5};
    s.view = graph::ViewAngles{22.5f, 47.25f};
    return s;
}
