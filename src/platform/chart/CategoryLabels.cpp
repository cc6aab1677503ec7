#include "platform/chart/CategoryLabels.h"

#include "platform/chart/PaintKit.h"
#include "platform/chart/SeriesView.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

constexpr int kMostMeasured = 400;

// Calls `measure` with the width of each sampled name: every name of a few
// hundred, an even sample of more, and the last one always.
template <typename Measure>
void MeasurePointNames(const PaintKit& kit, const SeriesView& view, const QFont& font, Measure measure) {
    const int count = view.PointCount();
    const int step = std::max(1, count / kMostMeasured);
    const QFontMetricsF metrics = kit.Metrics(font);
    for (int point = 0; point < count; point += step) measure(view.PointName(point), metrics);
    if (count > 0) measure(view.PointName(count - 1), metrics);
}

}  // namespace

double WidestPointName(const PaintKit& kit, const SeriesView& view, const QFont& font) {
    double widest = 0.0;
    MeasurePointNames(kit, view, font, [&](const QString& name, const QFontMetricsF& metrics) {
        widest = std::max(widest, metrics.horizontalAdvance(name));
    });
    return widest;
}

double NarrowestPointName(const PaintKit& kit, const SeriesView& view, const QFont& font) {
    double narrowest = 0.0;
    MeasurePointNames(kit, view, font, [&](const QString& name, const QFontMetricsF& metrics) {
        if (name.isEmpty()) return;
        const double width = metrics.horizontalAdvance(name);
        if (narrowest == 0.0 || width < narrowest) narrowest = width;
    });
    return narrowest;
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
