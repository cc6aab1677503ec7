#include "platform/chart/CategoryLabels.h"

#include "platform/chart/PaintKit.h"
#include "platform/chart/SeriesView.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

constexpr int kMostMeasured = 400;

}  // namespace

double WidestPointName(const PaintKit& kit, const SeriesView& view, const QFont& font) {
    const int count = view.PointCount();
    const int step = std::max(1, count / kMostMeasured);
    const QFontMetricsF metrics = kit.Metrics(font);
    double widest = 0.0;
    for (int point = 0; point < count; point += step)
        widest = std::max(widest, metrics.horizontalAdvance(view.PointName(point)));
    if (count > 0) widest = std::max(widest, metrics.horizontalAdvance(view.PointName(count - 1)));
    return widest;
}

int LabelStride(double needed, double slotWidth) {
    if (slotWidth <= 0.0) return 1;
    const double raw = needed / slotWidth;
    if (raw <= 1.0) return 1;
    for (long long power = 1; power < 1000000000LL; power *= 10)
        for (int mantissa : {1, 2, 5})
            if (mantissa * power >= raw) return static_cast<int>(mantissa * power);
    return 1000000000;
}

}  // namespace platform::chart
