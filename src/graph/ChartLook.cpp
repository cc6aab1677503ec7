/*
 * Copies a chart's settings by value on construction and assigns them back in PutBack, while the
 * table is represented only by a revision number.
 */
#include "graph/ChartLook.h"

namespace graph {

namespace pc = platform::chart;

namespace {

// PutBack writes element i to Axis(i), so the order here has to match the numeric values of the
// axis constants.
std::array<pc::ChartAxis, pc::kAxisCount> axesOf(const pc::ChartPlot& plot) {
    return {plot.Axis(pc::kAxisX), plot.Axis(pc::kAxisY), plot.Axis(pc::kAxisY2), plot.Axis(pc::kAxisZ)};
}

}  // namespace

ChartLook::ChartLook(const pc::ChartModel& chart)
    : chartType_(chart.ChartType()),
      legendShown_(chart.ShowLegend()),
      seriesInRows_(chart.Plot().DataSeriesInRow()),
      axes_(axesOf(chart.Plot())),
      series_(chart.Plot().SeriesCollection()),
      plotBackdrop_(chart.Plot().Backdrop()),
      wall_(chart.Plot().Wall()),
      view_(chart.Plot().View3D()),
      legend_(chart.Legend()),
      backdrop_(chart.Backdrop()),
      tableRevision_(chart.Grid().ValueRevision()) {}

void ChartLook::PutBack(pc::ChartModel& chart) const {
    pc::ChartPlot& plot = chart.Plot();
    for (int axis = 0; axis < pc::kAxisCount; ++axis) plot.Axis(axis) = axes_[static_cast<size_t>(axis)];
    plot.SeriesCollection() = series_;
    plot.Backdrop() = plotBackdrop_;
    plot.Wall() = wall_;
    plot.View3D() = view_;
    chart.Legend() = legend_;
    chart.Backdrop() = backdrop_;
    // The setters below announce the change, the copied parts with it.
    plot.SetDataSeriesInRow(seriesInRows_);
    chart.SetChartType(chartType_);
    chart.SetShowLegend(legendShown_);
}

bool ChartLook::TableChangedOn(const pc::ChartModel& chart) const {
    // PutBack neither checks this nor restores figures, so a caller that cares must ask here, with
    // the chart the look was taken from.
    return chart.Grid().ValueRevision() != tableRevision_;
}

}  // namespace graph
