#pragma once
#include <QFont>

namespace platform::chart {

class PaintKit;
class SeriesView;

// The width of the widest point name, measured on a sample of a few
// hundred names when there are more.
double WidestPointName(const PaintKit& kit, const SeriesView& view, const QFont& font);
// The width of the narrowest point name that is not empty, on the same
// sample; 0 when every name is empty.
double NarrowestPointName(const PaintKit& kit, const SeriesView& view, const QFont& font);

// Labelling every k-th of many evenly spaced slots: the smallest k of the
// form 1, 2 or 5 x 10^n for which k slots hold a text of `needed` width.
int LabelStride(double needed, double slotWidth);

}  // namespace platform::chart
