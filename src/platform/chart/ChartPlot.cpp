/*
 * Builds and resets the plot, its 3D view, its wall and the legend. The parts report to the change
 * sink the plot was given, while the series also read the chart type, the grid and the plot's own
 * orientation flag through pointers. A reset puts freshly built parts in place of the old ones
 * instead of undoing single settings, so the constructor and ResetLook must name the same
 * defaults.
 */
#include "platform/chart/ChartPlot.h"

#include "platform/chart/ChartDefaults.h"
#include "platform/chart/ChartError.h"

#include <cmath>

namespace platform::chart {

ChartView3D::ChartView3D(ChangeSink* sink)
    : ChartPart(sink), rotation_(defaults::kRotation), elevation_(defaults::kElevation) {}

void ChartView3D::Set(double rotation, double elevation) {
    // Both angles are checked before either is stored, so a refused call leaves the view as it
    // was.
    if (!std::isfinite(rotation) || !std::isfinite(elevation) || elevation < 0.0 || elevation > 90.0)
        ThrowInvalidValue();
    // A turning chart passes ever larger angles; a full turn changes nothing.
    double turned = std::fmod(rotation, 360.0);
    // fmod keeps the sign of its first operand: -390 gives -30, which becomes 330 here.
    if (turned < 0.0) turned += 360.0;
    rotation_ = static_cast<float>(turned);
    // Narrowing to float can round up to a full turn: -1e-9 became 359.999999999 above, which as a
    // float is 360, so it is folded back to 0.
    if (rotation_ >= 360.0f) rotation_ = 0.0f;
    elevation_ = static_cast<float>(elevation);
    Changed();
}

ChartWall::ChartWall(ChangeSink* sink) : ChartPart(sink), brush_(sink, kFillBrush, defaults::kWhite) {}

std::array<ChartAxis, kAxisCount> ChartPlot::DefaultAxes(ChangeSink* sink,
                                                         const std::function<ScaleLimits()>& automatic) {
    return {ChartAxis(sink, kAxisX, automatic), ChartAxis(sink, kAxisY, automatic),
            ChartAxis(sink, kAxisY2, automatic), ChartAxis(sink, kAxisZ, automatic)};
}

// The axes are built from the member automatic_, not from the parameter it was moved out of; this
// relies on automatic_ being declared before axes_.
ChartPlot::ChartPlot(ChangeSink* sink, const int* chartType, const DataGrid* grid,
                     std::function<ScaleLimits()> automatic)
    : ChartPart(sink),
      chartType_(chartType),
      grid_(grid),
      automatic_(std::move(automatic)),
      axes_(DefaultAxes(sink, automatic_)),
      series_(sink, chartType, grid, &seriesInRows_),
      backdrop_(sink, kFillNone, defaults::kWhite, kFrameNone, defaults::kFrameColor),
      wall_(sink),
      view_(sink) {}

void ChartPlot::ResetLook() {
    axes_ = DefaultAxes(sink(), automatic_);
    // The new collection holds no styled series, so a reference that Item gave out before the
    // reset is no longer valid.
    series_ = ChartSeriesCollection(sink(), chartType_, grid_, &seriesInRows_);
    backdrop_ = ChartBackdrop(sink(), kFillNone, defaults::kWhite, kFrameNone, defaults::kFrameColor);
    wall_ = ChartWall(sink());
    view_ = ChartView3D(sink());
    Changed();
}

ChartAxis& ChartPlot::Axis(int id) {
    if (id < 0 || id >= kAxisCount) ThrowInvalidValue();
    return axes_[static_cast<std::size_t>(id)];
}

const ChartAxis& ChartPlot::Axis(int id) const {
    if (id < 0 || id >= kAxisCount) ThrowInvalidValue();
    return axes_[static_cast<std::size_t>(id)];
}

void ChartPlot::SetDataSeriesInRow(bool inRows) {
    seriesInRows_ = inRows;
    Changed();
}

ChartLegend::ChartLegend(ChangeSink* sink)
    : ChartPart(sink),
      backdrop_(sink, kFillNone, defaults::kWhite, kFrameNone, defaults::kFrameColor),
      font_(sink, defaults::FontName(), defaults::kLegendSize, 0, defaults::kTextColor) {}

}  // namespace platform::chart
