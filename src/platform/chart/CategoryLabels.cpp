/*
 * Measures a chart's point names in a given font and picks how they stand below the axis. The
 * measuring functions share one sampler, which hands them names and font metrics, and each folds
 * what it gets into a running extreme or a flag. ChoosePointNameLayout ties them together: it
 * tries flat, then wrapped, then turned names, and thins them by LabelStride only when none of
 * these fits.
 */
#include "platform/chart/CategoryLabels.h"

#include "platform/chart/PaintKit.h"
#include "platform/chart/SeriesView.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

constexpr int kMostMeasured = 400;
constexpr int kMostWrappedLines = 3;
constexpr double kMostStride = 1000000000.0;

// Calls `measure` with the width of each sampled name: every name of a few
// hundred, an even sample of more, and the last one always.
template <typename Measure>
void MeasurePointNames(const PaintKit& kit, const SeriesView& view, const QFont& font, Measure measure) {
    const int count = view.PointCount();
    // Whole-number division keeps the step at 1 up to 799 names; 1000 names give step 2, so 500
    // samples and then the last name. The last one can be measured twice, so a callback must not
    // mind a repeated name.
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

double NarrowestPointName(const PaintKit& kit, const SeriesView& view, const QFont& font, bool broken) {
    double narrowest = 0.0;
    MeasurePointNames(kit, view, font, [&](const QString& name, const QFontMetricsF& metrics) {
        if (name.isEmpty()) return;
        double width = 0.0;
        if (broken) {
            for (const QString& word : name.split(u' ', Qt::SkipEmptyParts))
                width = std::max(width, metrics.horizontalAdvance(word));
        } else {
            width = metrics.horizontalAdvance(name);
        }
        if (width <= 0.0) return;
        // Zero means no width found yet, which is why zero widths are dropped before they get
        // here.
        if (narrowest == 0.0 || width < narrowest) narrowest = width;
    });
    return narrowest;
}

int LabelStride(double needed, double slotWidth) {
    // The negated comparisons also send a NaN to a stride of 1.
    if (!(slotWidth > 0.0) || !(needed > slotWidth)) return 1;
    const double raw = std::ceil(needed / slotWidth);
    // A text of 50 on slots of 20 gives 2.5, rounded up to 3. The cap keeps the value within int,
    // since casting a larger double is undefined.
    return static_cast<int>(std::min(raw, kMostStride));
}

// Puts as many words on a line as fit before starting the next. With words 30, 20 and 40 wide, a
// blank of 5 and a width of 60, the first two share a line of 55 and the third starts another.
QStringList WrapName(const QFontMetricsF& metrics, const QString& name, double width, int mostLines) {
    QStringList lines;
    QString line;
    for (const QString& word : name.split(u' ', Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) > width) return {};
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        lines << line;
        line = word;
    }
    if (!line.isEmpty()) lines << line;
    if (lines.size() > mostLines) return {};
    return lines;
}

int WrappedLines(const PaintKit& kit, const SeriesView& view, const QFont& font, double width, int mostLines) {
    int lines = 1;
    MeasurePointNames(kit, view, font, [&](const QString& name, const QFontMetricsF& metrics) {
        if (metrics.horizontalAdvance(name) <= width) return;
        // A name that cannot be wrapped counts 0 lines here, which leaves the maximum as it was.
        lines = std::max(lines, static_cast<int>(WrapName(metrics, name, width, mostLines).size()));
    });
    return lines;
}

bool SomeNameOverflows(const PaintKit& kit, const SeriesView& view, const QFont& font, double width, int mostLines) {
    bool overflows = false;
    MeasurePointNames(kit, view, font, [&](const QString& name, const QFontMetricsF& metrics) {
        if (overflows || metrics.horizontalAdvance(name) <= width) return;
        overflows = WrapName(metrics, name, width, mostLines).isEmpty();
    });
    return overflows;
}

TurnedNameBand TurnedNameRoom(const PaintKit& kit, const SeriesView& view, const QFont& font) {
    // From the baseline: the highest ink (negative) and the lowest.
    double top = 0.0, bottom = 0.0;
    bool inked = false;
    MeasurePointNames(kit, view, font, [&](const QString& name, const QFontMetricsF& metrics) {
        const QRectF glyphs = metrics.tightBoundingRect(name);
        if (glyphs.isEmpty()) return;
        // The first ink sets both bounds; starting from 0 would stretch the band to the baseline
        // even where no ink reaches it.
        top = inked ? std::min(top, glyphs.top()) : glyphs.top();
        bottom = inked ? std::max(bottom, glyphs.bottom()) : glyphs.bottom();
        inked = true;
    });
    if (!inked) return {};
    const QFontMetricsF metrics = kit.Metrics(font);
    // With y growing downwards from the baseline, the line's box runs from -ascent to descent. For
    // ascent 12, descent 4 and ink from -9 to 0, its middle is -4 and the ink's is -4.5, giving
    // height 9 and offset -0.5.
    const double lineMiddle = (metrics.descent() - metrics.ascent()) / 2;
    return {bottom - top, (top + bottom) / 2 - lineMiddle};
}

PointNameLayout ChoosePointNameLayout(const PaintKit& kit, const SeriesView& view, const QFont& font, double slot,
                                      double gap, double turnedGap, double tallest) {
    const QFontMetricsF metrics = kit.Metrics(font);
    const double lineHeight = metrics.height();
    const double widest = WidestPointName(kit, view, font);
    PointNameLayout layout;
    layout.height = lineHeight;
    if (view.PointCount() == 0 || widest + gap <= slot) return layout;

    int lines = 1;
    bool wraps = true;
    MeasurePointNames(kit, view, font, [&](const QString& name, const QFontMetricsF& m) {
        // An empty name wraps to no lines, the same answer as a failed wrap, so it must be skipped
        // before it rules wrapping out.
        if (!wraps || name.isEmpty()) return;
        const qsizetype count = WrapName(m, name, slot - gap, kMostWrappedLines).size();
        if (count == 0) wraps = false;
        lines = std::max(lines, static_cast<int>(count));
    });
    if (wraps) {
        layout.form = PointNameLayout::Form::Wrapped;
        layout.lines = lines;
        layout.height = lines * lineHeight;
        return layout;
    }
    // A turned name takes its glyphs' height along the axis, however long
    // it is: turning comes before thinning, and where both forms must
    // thin, the one that keeps more names wins.
    layout.turned = TurnedNameRoom(kit, view, font);
    const int turnedStride = LabelStride(layout.turned.height + turnedGap, slot);
    const int flatStride = LabelStride(widest + gap, slot);
    // With a positive slot flatStride is at least 2 here, because the flat form has already failed
    // to fit; the test for 1 matters when the slot is not positive and both strides are 1. Equal
    // strides above 1 stay flat.
    if (turnedStride < flatStride || turnedStride == 1) {
        layout.form = PointNameLayout::Form::Turned;
        layout.stride = turnedStride;
        // Turned, the widest name's length becomes the height, cut at `tallest` but never below
        // one line: 80 wide with `tallest` 50 and a line of 16 gives 50.
        layout.height = std::min(widest, std::max(tallest, lineHeight));
        return layout;
    }
    layout.stride = flatStride;
    return layout;
}

}  // namespace platform::chart
