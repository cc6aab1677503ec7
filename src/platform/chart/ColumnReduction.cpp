#include "platform/chart/ColumnReduction.h"

#include <cmath>

namespace platform::chart {

std::vector<ColumnSummary> ReduceToColumns(const SeriesValues& values, int columns) {
    std::vector<ColumnSummary> summaries(static_cast<std::size_t>(std::max(columns, 0)));
    if (columns <= 0 || values.count <= 0) return summaries;
    const double perPoint = static_cast<double>(columns) / values.count;
    for (int i = 0; i < values.count; ++i) {
        const double value = values[i];
        if (std::isnan(value)) continue;
        const int column = std::min(columns - 1, static_cast<int>((i + 0.5) * perPoint));
        ColumnSummary& summary = summaries[static_cast<std::size_t>(column)];
        if (summary.empty) {
            summary = ColumnSummary{false, value, value, value, value, true};
            continue;
        }
        summary.last = value;
        if (value < summary.low) {
            summary.low = value;
            summary.lowFirst = false;
        } else if (value > summary.high) {
            summary.high = value;
            summary.lowFirst = true;
        }
    }
    return summaries;
}

}  // namespace platform::chart
