#pragma once
#include <QRectF>

namespace platform::chart {

class ChartModel;
class PaintKit;
class SeriesView;

// A 2D pie chart inside `region`: one pie per point (under its name when
// there are several), one slice per series in series order, clockwise from
// twelve o'clock. Slices too thin to see are drawn together; their labels
// are placed where they overlap no other.
void PaintPies(const PaintKit& kit, const ChartModel& chart, const SeriesView& view, const QRectF& region);

}  // namespace platform::chart
