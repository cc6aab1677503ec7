#pragma once
#include <QRectF>

namespace platform::chart {

class ChartModel;
class PaintKit;
class SeriesView;

// A 3D bar, line (ribbons), steps or area chart inside `region`, drawn as
// a parallel projection of a real scene seen from the chart's rotation and
// elevation: a floor and two walls with the value grid, then every series
// in its own row of depth, faces shaded by their angle to the light and
// painted from the back to the front. Points too close to tell apart are
// reduced to one block per pixel pair before the scene is built.
void PaintScene3D(const PaintKit& kit, const ChartModel& chart, const SeriesView& view, const QRectF& region);

}  // namespace platform::chart
