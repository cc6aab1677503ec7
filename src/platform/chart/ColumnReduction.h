#pragma once
#include "platform/chart/SeriesView.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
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

// Reductions kept from one paint to the next: a chart of a million points
// drawn again at the same size, its figures unchanged, reduces them once.
class ColumnReductions {
public:
    using Summaries = std::shared_ptr<const std::vector<ColumnSummary>>;
    // The series reduced to `columns` as ReduceToColumns reduces it;
    // `revision` changes whenever any figure of the chart does.
    Summaries Of(const SeriesValues& values, int columns, std::uint64_t revision);

private:
    struct Kept {
        const double* base;
        std::ptrdiff_t stride;
        int count;
        int columns;
        std::uint64_t revision;
        Summaries summaries;
    };
    static constexpr std::size_t kKept = 8;
    std::mutex mutex_;
    std::deque<Kept> kept_;  // the most recently used last
};

}  // namespace platform::chart
