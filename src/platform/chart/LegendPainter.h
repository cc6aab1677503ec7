#pragma once
#include "platform/chart/PaintKit.h"

#include <vector>

namespace platform::chart {

class ChartLegend;
class SeriesView;

// The legend: one entry per series (a colour key and the series' name), in
// columns when they do not fit under each other; when even the columns run
// out, the last place says how many more there are.
class LegendPainter {
public:
    // Lays the legend out to take at most `room`.
    LegendPainter(const PaintKit& kit, const ChartLegend& legend, const SeriesView& view, bool lineKeys,
                  const QSizeF& room);
    QSizeF Size() const { return size_; }
    bool Empty() const { return shown_ == 0; }
    void Paint(const QPointF& topLeft) const;

private:
    const PaintKit& kit_;
    const ChartLegend& legend_;
    const SeriesView& view_;
    bool lineKeys_;
    QFont font_;
    double lineHeight_ = 0;
    double key_ = 0;
    double gap_ = 0;
    double padding_ = 0;
    double columnWidth_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    int shown_ = 0;  // entries shown, the "more" entry included
    QSizeF size_;
};

}  // namespace platform::chart
