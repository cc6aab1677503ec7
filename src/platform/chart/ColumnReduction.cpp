#include "platform/chart/ColumnReduction.h"

#include "platform/runtime/ParallelBands.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

// Points enough to be worth handing to another thread.
constexpr std::int64_t kLeastPointsApart = 32768;

// Columns `first` to `last` of ReduceToColumns, each from its own run of
// points, whichever part of the series is reduced beside them.
void ReduceColumns(const SeriesValues& values, int columns, int firstColumn, int lastColumn,
                   std::vector<ColumnSummary>& summaries) {
    const int count = values.count;
    const double perPoint = static_cast<double>(columns) / count;
    auto columnOf = [&](int i) { return std::min(columns - 1, static_cast<int>((i + 0.5) * perPoint)); };
    // The first point of the first column, from its estimate.
    int i = std::clamp(static_cast<int>(std::ceil(firstColumn / perPoint - 0.5)), 0, count);
    while (i > 0 && columnOf(i - 1) >= firstColumn) --i;
    while (i < count && columnOf(i) < firstColumn) ++i;
    // A column's points follow each other: each run is found from its
    // estimated end, then summarised in one pass.
    while (i < count) {
        const int column = columnOf(i);
        if (column > lastColumn) break;
        int end = count;
        if (column < columns - 1) {
            end = std::clamp(static_cast<int>(std::ceil((column + 1) / perPoint - 0.5)), i + 1, count);
            while (end > i + 1 && columnOf(end - 1) != column) --end;
            while (end < count && columnOf(end) == column) ++end;
        }
        ColumnSummary summary;
        int k = i;
        for (; k < end; ++k) {
            const double value = values[k];
            if (std::isnan(value)) continue;
            summary = ColumnSummary{false, value, value, value, value, true};
            break;
        }
        for (++k; k < end; ++k) {
            const double value = values[k];
            if (std::isnan(value)) continue;
            summary.last = value;
            if (value < summary.low) {
                summary.low = value;
                summary.lowFirst = false;
            } else if (value > summary.high) {
                summary.high = value;
                summary.lowFirst = true;
            }
        }
        summaries[static_cast<std::size_t>(column)] = summary;
        i = end;
    }
}

}  // namespace

std::vector<ColumnSummary> ReduceToColumns(const SeriesValues& values, int columns) {
    std::vector<ColumnSummary> summaries(static_cast<std::size_t>(std::max(columns, 0)));
    if (columns <= 0 || values.count <= 0) return summaries;
    // A million points take milliseconds: the columns go in bands side by side.
    const std::int64_t leastColumns = (std::int64_t{columns} * kLeastPointsApart + values.count - 1) / values.count;
    ForEachBand(columns, static_cast<int>(std::clamp<std::int64_t>(leastColumns, 1, columns)),
                [&](int first, int last) { ReduceColumns(values, columns, first, last, summaries); });
    return summaries;
}

ColumnReductions::Summaries ColumnReductions::Of(const SeriesValues& values, int columns, std::uint64_t revision) {
    const std::lock_guard lock(mutex_);
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->base != values.base || it->stride != values.stride || it->count != values.count ||
            it->columns != columns || it->revision != revision)
            continue;
        Kept found = std::move(*it);
        kept_.erase(it);
        kept_.push_back(std::move(found));
        return kept_.back().summaries;
    }
    // Reductions of figures since changed are of no more use.
    std::erase_if(kept_, [&](const Kept& k) { return k.revision != revision; });
    if (kept_.size() == kKept) kept_.pop_front();
    kept_.push_back({values.base, values.stride, values.count, columns, revision,
                     std::make_shared<const std::vector<ColumnSummary>>(ReduceToColumns(values, columns))});
    return kept_.back().summaries;
}

}  // namespace platform::chart
