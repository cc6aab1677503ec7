#pragma once
#include "platform/chart/AutoScale.h"
#include "platform/chart/ChangeSink.h"
#include "platform/chart/ChartPlot.h"
#include "platform/chart/ColumnReduction.h"
#include "platform/chart/DataGrid.h"

namespace platform::chart {

// The chart as the program sees it, without any window: the table of
// figures, the graph type, the legend switch, the plot with its axes and
// series, the legend, and the backdrop behind everything. Every setter
// checks its value and refuses a bad one with error 380 (1119 for a
// data-label place the graph type does not offer), leaving the chart as it
// was. A new chart has one empty cell, so it always has a series 1.
class ChartModel {
public:
    ChartModel();
    ChartModel(const ChartModel&) = delete;
    ChartModel& operator=(const ChartModel&) = delete;

    // The data grid, as the program fills it: size, current cell, its value
    // and the labels of the current row and column.
    int RowCount() const { return grid_.RowCount(); }
    void SetRowCount(int rows) { grid_.SetRowCount(rows); }
    int ColumnCount() const { return grid_.ColumnCount(); }
    void SetColumnCount(int columns) { grid_.SetColumnCount(columns); }
    int Row() const { return grid_.Row(); }
    void SetRow(int row) { grid_.SetRow(row); }
    int Column() const { return grid_.Column(); }
    void SetColumn(int column) { grid_.SetColumn(column); }
    QString Data() const { return grid_.Data(); }
    void SetData(const QString& text) { grid_.SetData(text); }  // empty text: a null point
    QString RowLabel() const { return grid_.RowLabel(); }
    void SetRowLabel(const QString& label) { grid_.SetRowLabel(label); }
    QString ColumnLabel() const { return grid_.ColumnLabel(); }
    void SetColumnLabel(const QString& label) { grid_.SetColumnLabel(label); }
    DataGrid& Grid() { return grid_; }
    const DataGrid& Grid() const { return grid_; }

    int ChartType() const { return chartType_; }
    void SetChartType(int code);  // one of the eight graph type codes
    bool ShowLegend() const { return showLegend_; }
    void SetShowLegend(bool shown);

    ChartPlot& Plot() { return plot_; }
    const ChartPlot& Plot() const { return plot_; }
    ChartLegend& Legend() { return legend_; }
    const ChartLegend& Legend() const { return legend_; }
    ChartBackdrop& Backdrop() { return backdrop_; }
    const ChartBackdrop& Backdrop() const { return backdrop_; }

    int SeriesCount() const { return plot_.SeriesCollection().Count(); }
    // Points per series: the rows, or the columns when the series are rows.
    int PointCount() const;

    // Back to the default look: fonts, colours, frames, grids, titles,
    // scale, view and legend. The table, the graph type and the series
    // orientation stay.
    void ToDefaults();

    // The value scale computed from the figures (what the Y axis shows
    // while its scaling is automatic).
    ScaleLimits AutomaticLimits() const;

    // The widget showing the chart listens here for changes.
    ChangeSink& Changes() { return sink_; }

    // A series of the table reduced to pixel columns, kept until the
    // figures change (see ColumnReductions).
    ColumnReductions::Summaries Reduced(const SeriesValues& values, int columns) const {
        return reductions_.Of(values, columns, grid_.ValueRevision());
    }

private:
    ChangeSink sink_;
    DataGrid grid_;
    int chartType_ = kBar2D;
    bool showLegend_ = true;
    ChartPlot plot_;
    ChartLegend legend_;
    ChartBackdrop backdrop_;

    mutable std::uint64_t limitsRevision_ = ~std::uint64_t{0};
    mutable bool limitsIncludeZero_ = false;
    mutable ScaleLimits limits_;
    mutable ColumnReductions reductions_;
};

}  // namespace platform::chart
