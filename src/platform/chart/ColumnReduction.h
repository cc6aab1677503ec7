#pragma once
#include "platform/chart/SeriesView.h"

#include <vector>

namespace platform::chart {

// What a run of points that falls into one pixel column looks like: its
// first and last value, its lowest and highest, in the order they came.
struct ColumnSummary {
    bool empty = true;  // every point of the column is null
    double first = 0.0;
    double last = 0.0;
    double low = 0.0;
    double high = 0.0;
    bool lowFirst = true;  // the lowest value came before the highest
};

// Reduces a series to `columns` summaries, point i going to column
// floor((i + 0.5) * columns / count): a line drawn through first, low,
// high and last of each column looks exactly like the line through every
// point, at a few points per pixel.
std::vector<ColumnSummary> ReduceToColumns(const SeriesValues& values, int columns);

}  // namespace platform::chart
