#pragma once

class QColor;

namespace platform::chart {

class PaintKit;
class SeriesView;
struct CartesianFrame;

// The series of a 2D chart inside its frame: bars side by side per point,
// lines, or filled areas. Points too close to tell apart are reduced per
// pixel column (bars to filled columns, lines and areas to each column's
// extremes), so a million points draw as fast as a few thousand.
void PaintBars2D(const PaintKit& kit, const SeriesView& view, const CartesianFrame& frame);
void PaintLines2D(const PaintKit& kit, const SeriesView& view, const CartesianFrame& frame);
void PaintAreas2D(const PaintKit& kit, const SeriesView& view, const CartesianFrame& frame);
// The figures beside the points, for series whose labels are switched on;
// a label that would overlap another is left out. `behind` is the colour
// the plot shows behind its data.
void PaintPointLabels2D(const PaintKit& kit, const SeriesView& view, const CartesianFrame& frame, bool bars,
                        const QColor& behind);

}  // namespace platform::chart
