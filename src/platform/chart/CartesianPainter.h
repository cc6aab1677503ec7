#pragma once
#include <QRectF>

namespace platform::chart {

class ChartModel;
class PaintKit;
class SeriesView;

// A 2D bar, line or area chart inside `region`: the value axis on the left
// (and the second one on the right when shown), the points along the
// bottom, grid lines, axis titles, the series and their labels.
void PaintCartesian(const PaintKit& kit, const ChartModel& chart, const SeriesView& view, const QRectF& region);

}  // namespace platform::chart
