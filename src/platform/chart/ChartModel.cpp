#include "platform/chart/ChartModel.h"

#include "platform/chart/ChartDefaults.h"
#include "platform/chart/ChartError.h"
#include "platform/chart/GridRange.h"
#include "platform/runtime/ParallelRanges.h"

#include <cmath>
#include <vector>

namespace platform::chart {

namespace {

// Cells a thread of a large table's range takes at least.
constexpr std::size_t kCellsPerThread = 262144;

}  // namespace

// The figures' range, column after column as the grid keeps them: in
// ranges of cells on several threads for a large table, each range's
// extremes then taken in order, so that the first of equal extremes wins
// as it would one cell at a time.
ValueRange RangeOf(const DataGrid& grid) {
    const double* values = grid.RawValues();
    const std::size_t cells = static_cast<std::size_t>(grid.RowCount()) * static_cast<std::size_t>(grid.ColumnCount());
    std::vector<ValueRange> parts(platform::RangeCount(cells, kCellsPerThread));
    platform::ForEachRange(cells, kCellsPerThread, [&](std::size_t part, std::size_t begin, std::size_t end) {
        ValueRange range;
        for (std::size_t i = begin; i < end; ++i)
            if (!std::isnan(values[i])) range.Include(values[i]);
        parts[part] = range;
    });
    ValueRange range;
    for (const ValueRange& part : parts) {
        if (part.empty) continue;
        range.Include(part.low);
        range.Include(part.high);
    }
    return range;
}

ChartModel::ChartModel()
    : grid_(&sink_),
      plot_(&sink_, &chartType_, &grid_, [this] { return AutomaticLimits(); }),
      legend_(&sink_),
      backdrop_(&sink_, kFillBrush, defaults::kWhite, kFrameNone, defaults::kFrameColor) {
    grid_.SetRowCount(1);
    grid_.SetColumnCount(1);
    grid_.SetRow(1);
    grid_.SetColumn(1);
}

void ChartModel::SetChartType(int code) {
    if (!IsKnownChartType(code)) ThrowInvalidValue();
    chartType_ = code;
    sink_.Touch();
}

void ChartModel::SetShowLegend(bool shown) {
    showLegend_ = shown;
    sink_.Touch();
}

int ChartModel::PointCount() const {
    return plot_.DataSeriesInRow() ? grid_.ColumnCount() : grid_.RowCount();
}

void ChartModel::ToDefaults() {
    showLegend_ = true;
    plot_.ResetLook();
    legend_ = ChartLegend(&sink_);
    backdrop_ = ChartBackdrop(&sink_, kFillBrush, defaults::kWhite, kFrameNone, defaults::kFrameColor);
    sink_.Touch();
}

ScaleLimits ChartModel::AutomaticLimits() const {
    const bool includeZero = IncludesZero(chartType_);
    if (limitsRevision_ != grid_.ValueRevision() || limitsIncludeZero_ != includeZero) {
        limits_ = AutomaticScale(RangeOf(grid_), includeZero);
        limitsRevision_ = grid_.ValueRevision();
        limitsIncludeZero_ = includeZero;
    }
    return limits_;
}

}  // namespace platform::chart
