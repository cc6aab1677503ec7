#include "platform/chart/ChartModel.h"

#include "platform/chart/ChartDefaults.h"
#include "platform/chart/ChartError.h"
#include "platform/chart/GridRange.h"

#include <cmath>

namespace platform::chart {

ValueRange RangeOf(const DataGrid& grid) {
    ValueRange range;
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        for (int row = 0; row < grid.RowCount(); ++row) {
            const double value = grid.Value(row, column);
            if (!std::isnan(value)) range.Include(value);
        }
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
