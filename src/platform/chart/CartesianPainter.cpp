/*
 * Draws a bar, line or area chart into a rectangle: it reserves room for the axis texts, then
 * paints wall, grid, series, axes, labels and titles, later ones over earlier ones. The
 * constructor collects the look of each axis and the value ticks. Layout sets the data area, the
 * distances and the form of the point names, which the painting methods only read, so it has to
 * succeed before any of them runs. Layout and the text methods add up the same distances
 * separately, so a change to one has to be made in the other.
 */
#include "platform/chart/CartesianPainter.h"

#include "platform/chart/CartesianFrame.h"
#include "platform/chart/CategoryLabels.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/LabelPlacer.h"
#include "platform/chart/PaintKit.h"
#include "platform/chart/SeriesPainter2D.h"
#include "platform/chart/SeriesView.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

constexpr double kTurnedNamesShare = 0.3;  // of the plot's height that names turned upright may take

// The parts of one axis as this chart draws them.
struct AxisLook {
    bool shown = false;
    QFont labelFont;
    QColor labelColor;
    QStringView title;  // of the chart's own text, as long as the paint
    QFont titleFont;
    QColor titleColor;
    double titleHeight = 0.0;  // 0 without a title
};

AxisLook LookOf(const PaintKit& kit, const ChartAxis& axis, bool shown) {
    AxisLook look;
    look.shown = shown;
    // The first label entry sets the font and colour for all labels of the axis.
    look.labelFont = kit.Font(axis.Labels().First().Font());
    look.labelColor = axis.Labels().First().Font().Color().ToQColor();
    look.title = QStringView(axis.Title().Text()).trimmed();
    look.titleFont = kit.Font(axis.Title().Font());
    look.titleColor = axis.Title().Font().Color().ToQColor();
    // The height stays 0 for a hidden axis or a title of blanks. That number alone decides whether
    // Layout reserves room and PaintTitles draws.
    if (shown && !look.title.isEmpty()) look.titleHeight = kit.Metrics(look.titleFont).height();
    return look;
}

// Gives 0 for an empty list, so an axis without ticks reserves no text width.
double WidestText(const PaintKit& kit, const std::vector<QString>& texts, const QFont& font) {
    const QFontMetricsF metrics = kit.Metrics(font);
    double widest = 0.0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

void DrawLine(QPainter& painter, const QPointF& a, const QPointF& b, const QColor& color, double width) {
    // The flat cap ends the line exactly at its end points, so it does not stick out of the plot.
    // The pen stays set afterwards; callers put save and restore around their calls.
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(a, b);
}

// The state of a single paint. It keeps references to the kit, the chart and the view, so it must
// not outlive them; PaintCartesian uses it as a temporary.
class CartesianPainter {
public:
    CartesianPainter(const PaintKit& kit, const ChartModel& chart, const SeriesView& view)
        : kit_(kit), chart_(chart), view_(view), plot_(chart.Plot()) {
        const ChartAxis& x = plot_.Axis(kAxisX);
        const ChartAxis& y = plot_.Axis(kAxisY);
        const ChartAxis& y2 = plot_.Axis(kAxisY2);
        x_ = LookOf(kit, x, !x.Scale().Hide());
        y_ = LookOf(kit, y, !y.Scale().Hide());
        y2_ = LookOf(kit, y2, !y2.Scale().Hide());
        // The only tick list: the second value axis has its own look but shows the ticks made from
        // the limits of kAxisY.
        frame_.ticks = MakeValueTicks(y.ValueScale().Limits());
        frame_.points = view.PointCount();
    }

    void Paint(const QRectF& region) {
        // When the region is too small nothing is painted, not even the wall.
        if (!Layout(region)) return;
        QPainter& painter = kit_.painter;
        const ChartBrush& wall = plot_.Wall().Brush();
        if (wall.Painted()) painter.fillRect(frame_.data, wall.FillColor().ToQColor());
        PaintGrid();

        painter.save();
        // The clip is one Px wider than the data area, so strokes lying on its edge are not cut in
        // half. IntersectClip keeps a clip the caller has set.
        painter.setClipRect(frame_.data.adjusted(-kit_.Px(1), -kit_.Px(1), kit_.Px(1), kit_.Px(1)), Qt::IntersectClip);
        switch (chart_.ChartType()) {
        case kLine2D: PaintLines2D(kit_, view_, frame_); break;
        case kArea2D: PaintAreas2D(kit_, view_, frame_); break;
        // Every chart type other than line and area is drawn as bars.
        default: PaintBars2D(kit_, view_, frame_); break;
        }
        // The clip has to go before the axes, since their tick marks and labels lie outside the
        // data area.
        painter.restore();

        PaintAxes();
        PaintValueLabels();
        PaintPointNames();
        PaintTitles();
        PaintPointLabels2D(kit_, view_, frame_, chart_.ChartType() == kBar2D, BehindData());
    }

private:
    bool Layout(const QRectF& region) {
        region_ = region;
        tick_ = kit_.Px(5);
        gap_ = kit_.Px(4);
        const double pad = kit_.Px(6);
        const double labelHeight = kit_.Metrics(y_.labelFont).height();

        // The extra half label at the top gives room to a value label centred on the upper edge of
        // the plot.
        double left = pad, right = pad + kit_.Px(6), top = pad + labelHeight / 2, bottom = pad;
        // With Px(n) equal to n and a widest text of 30, the left margin is 6 + 30 + 4 + 5 = 45
        // before any title.
        if (y_.shown) left += WidestText(kit_, frame_.ticks.texts, y_.labelFont) + gap_ + tick_;
        if (y_.titleHeight > 0) left += y_.titleHeight + gap_;
        if (y2_.shown) right += WidestText(kit_, frame_.ticks.texts, y2_.labelFont) + gap_ + tick_;
        if (y2_.titleHeight > 0) right += y2_.titleHeight + gap_;
        // The slot's width does not hang on the room below the plot, so the
        // names' form (and with it that room) is chosen first.
        frame_.data = region.adjusted(left, top, -right, -bottom);
        if (x_.shown) {
            // The share is taken from the whole region's height: at 400 high, turned names may
            // take 120.
            names_ = ChoosePointNameLayout(kit_, view_, x_.labelFont, frame_.Slot(), kit_.Px(8),
                                           NameGap() + kit_.Px(1),
                                           region.height() * kTurnedNamesShare);
        } else {
            names_ = {};
            // No names are drawn for a hidden axis, but the vertical grid lines still take their
            // stride from here when the points lie close together.
            names_.stride = LabelStride(kit_.Px(8), frame_.Slot());
            names_.height = 0.0;
        }
        xLabelHeight_ = names_.height;
        if (x_.shown) bottom += tick_ + gap_ + xLabelHeight_;
        if (x_.titleHeight > 0) bottom += x_.titleHeight + gap_;
        frame_.data = region.adjusted(left, top, -right, -bottom);
        // Margins larger than the region give a negative width or height, which this test refuses
        // as well.
        return frame_.data.width() >= kit_.Px(10) && frame_.data.height() >= kit_.Px(10);
    }

    double TickY(double value) const { return frame_.Y(value); }

    // What shows behind the series: the wall, else the plot's backdrop,
    // else the chart's, else the page.
    QColor BehindData() const {
        if (plot_.Wall().Brush().Painted()) return plot_.Wall().Brush().FillColor().ToQColor();
        if (plot_.Backdrop().Fill().Painted()) return plot_.Backdrop().Fill().Brush().FillColor().ToQColor();
        if (chart_.Backdrop().Fill().Painted()) return chart_.Backdrop().Fill().Brush().FillColor().ToQColor();
        return Qt::white;
    }

    void PaintGrid() {
        QPainter& painter = kit_.painter;
        painter.save();
        // Without antialiasing a line one pixel wide stays sharp instead of being spread over two
        // rows.
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QRectF& data = frame_.data;
        const ValueTicks& ticks = frame_.ticks;
        const double width = kit_.Px(1);

        const ChartPen& minor = plot_.Axis(kAxisY).Grid().MinorPen();
        if (minor.Drawn() && ticks.minorPerMajor > 1) {
            // Written as i + 1 < size because size - 1 would wrap round to a huge number for an
            // empty list.
            for (std::size_t i = 0; i + 1 < ticks.major.size(); ++i) {
                const double step = (ticks.major[i + 1] - ticks.major[i]) / ticks.minorPerMajor;
                // Starts at 1 because the major lines are drawn below: majors at 0 and 20 with 5
                // minor divisions give lines at 4, 8, 12 and 16.
                for (int k = 1; k < ticks.minorPerMajor; ++k) {
                    const double y = TickY(ticks.major[i] + k * step);
                    DrawLine(painter, {data.left(), y}, {data.right(), y}, minor.Color().ToQColor(), width);
                }
            }
        }
        for (int axis : {kAxisY, kAxisY2}) {
            const ChartPen& major = plot_.Axis(axis).Grid().MajorPen();
            // Both axes put their lines at the same heights, so those of kAxisY2 cover those of
            // kAxisY. A hidden kAxisY still has its grid, a hidden kAxisY2 does not.
            if (!major.Drawn() || (axis == kAxisY2 && !y2_.shown)) continue;
            for (double value : ticks.major) {
                const double y = TickY(value);
                DrawLine(painter, {data.left(), y}, {data.right(), y}, major.Color().ToQColor(), width);
            }
        }
        const ChartPen& xMajor = plot_.Axis(kAxisX).Grid().MajorPen();
        if (xMajor.Drawn() && frame_.points > 0) {
            const int stride = MarkStride();
            // The lines stand on the borders between slots, one more than there are points: 4
            // points over a width of 200 give 0, 50, 100, 150 and 200. The stride must be at least
            // 1, or the loop would not end.
            for (int point = 0; point <= frame_.points; point += stride) {
                const double x = data.left() + point * frame_.Slot();
                DrawLine(painter, {x, data.top()}, {x, data.bottom()}, xMajor.Color().ToQColor(), width);
            }
        }
        painter.restore();
    }

    void PaintAxes() {
        QPainter& painter = kit_.painter;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QRectF& data = frame_.data;
        const double width = kit_.Px(1);
        const ChartPen& yPen = plot_.Axis(kAxisY).Pen();
        // The pen decides only about the line and its tick marks. Layout reserves their room by
        // y_.shown alone, so the labels do not move when the pen is off.
        if (y_.shown && yPen.Drawn()) {
            const QColor color = yPen.Color().ToQColor();
            DrawLine(painter, data.topLeft(), data.bottomLeft(), color, width);
            for (double value : frame_.ticks.major)
                DrawLine(painter, {data.left() - tick_, TickY(value)}, {data.left(), TickY(value)}, color, width);
        }
        const ChartPen& y2Pen = plot_.Axis(kAxisY2).Pen();
        if (y2_.shown && y2Pen.Drawn()) {
            const QColor color = y2Pen.Color().ToQColor();
            DrawLine(painter, data.topRight(), data.bottomRight(), color, width);
            for (double value : frame_.ticks.major)
                DrawLine(painter, {data.right(), TickY(value)}, {data.right() + tick_, TickY(value)}, color, width);
        }
        const ChartPen& xPen = plot_.Axis(kAxisX).Pen();
        if (x_.shown && xPen.Drawn()) {
            const QColor color = xPen.Color().ToQColor();
            DrawLine(painter, data.bottomLeft(), data.bottomRight(), color, width);
            // Bars and areas below zero hang from a zero line.
            if (frame_.ticks.minimum < 0.0 && frame_.ticks.maximum > 0.0)
                DrawLine(painter, {data.left(), frame_.BaseY()}, {data.right(), frame_.BaseY()}, color, width);
            // The same stride and positions as the vertical grid lines, so that each tick mark
            // continues one of them.
            const int stride = MarkStride();
            for (int point = 0; point <= frame_.points; point += stride) {
                const double x = data.left() + point * frame_.Slot();
                DrawLine(painter, {x, data.bottom()}, {x, data.bottom() + tick_}, color, width);
            }
        }
        painter.restore();
    }

    void PaintValueLabels() {
        const QRectF& data = frame_.data;
        // One placer serves both value axes. A label it refuses is left out, and as the ticks go
        // in list order, the earlier label keeps its place.
        LabelPlacer placer(region_, kit_.Px(1));
        for (std::size_t i = 0; i < frame_.ticks.major.size(); ++i) {
            // texts runs parallel to major, one text for each tick.
            const QString& text = frame_.ticks.texts[i];
            const double y = TickY(frame_.ticks.major[i]);
            if (y_.shown) {
                const QSizeF size = kit_.TextSize(text, y_.labelFont);
                // The box ends a tick and a gap left of the plot, the distance Layout added to the
                // text width.
                const QRectF box(data.left() - tick_ - gap_ - size.width(), y - size.height() / 2, size.width(),
                                 size.height());
                if (placer.TryPlace(box)) kit_.DrawText(box, Qt::AlignRight | Qt::AlignVCenter, text, y_.labelFont, y_.labelColor);
            }
            if (y2_.shown) {
                const QSizeF size = kit_.TextSize(text, y2_.labelFont);
                const QRectF box(data.right() + tick_ + gap_, y - size.height() / 2, size.width(), size.height());
                if (placer.TryPlace(box)) kit_.DrawText(box, Qt::AlignLeft | Qt::AlignVCenter, text, y2_.labelFont, y2_.labelColor);
            }
        }
    }

    int Stride() const { return names_.stride; }

    // The least room between two point names. The layout keeps a pixel
    // more between turned names, so that no name it chose is refused for
    // touching its neighbour.
    double NameGap() const { return kit_.Px(2); }

    // Every how many points a grid line and a tick mark stand: at every
    // point while the points lie a few pixels apart, else with the names.
    int MarkStride() const { return frame_.Slot() >= kit_.Px(3) ? 1 : Stride(); }

    void PaintPointNames() {
        if (!x_.shown || frame_.points == 0) return;
        const QRectF& data = frame_.data;
        const QFontMetricsF metrics = kit_.Metrics(x_.labelFont);
        const int stride = Stride();
        // The width from one named point to the next: a stride of 3 with slots of 20 gives 60.
        const double room = stride * frame_.Slot();
        const double top = data.bottom() + tick_ + gap_;
        LabelPlacer placer(region_, NameGap());
        for (int point = 0; point < frame_.points; point += stride) {
            const QString name = view_.PointName(point);
            // A point without a name leaves its place empty; the names after it do not move up.
            if (name.isEmpty()) continue;
            const double x = frame_.X(point);
            switch (names_.form) {
            case PointNameLayout::Form::Turned: {
                // A turned name runs downwards on the page, so its length is limited by the height
                // Layout reserved.
                const QString text = Elided(metrics, name, xLabelHeight_);
                const double length = metrics.horizontalAdvance(text);
                // Reading upwards, each name ends at its point's tick, its
                // glyphs centred on it.
                const TurnedNameBand& band = names_.turned;
                // The sides are swapped for turned text: the band's height is the width of the box
                // and the text's length its height.
                const QRectF box(x - band.height / 2, top, band.height, length);
                if (placer.TryPlace(box))
                    kit_.DrawTurnedText({x - band.offset, box.center().y()}, -90, text, x_.labelFont, x_.labelColor);
                break;
            }
            case PointNameLayout::Form::Wrapped: {
                // The 8 Px taken off is the figure Layout also passes to ChoosePointNameLayout;
                // keep the two equal, so that names wrap here as they were measured.
                QStringList lines = WrapName(metrics, name, room - kit_.Px(8), names_.lines);
                if (lines.isEmpty()) lines << Elided(metrics, name, room);  // not among those measured
                double width = 0.0;
                for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
                const QRectF box(x - width / 2, top, width, lines.size() * metrics.height());
                if (placer.TryPlace(box))
                    kit_.DrawText(box, Qt::AlignHCenter | Qt::AlignTop, lines.join(u'\n'), x_.labelFont, x_.labelColor);
                break;
            }
            case PointNameLayout::Form::Flat: {
                // At least 20 Px are allowed even when the slots are narrower, so a name is not
                // cut to nothing; the placer then drops those that collide.
                const QString text = Elided(metrics, name, std::max(room, kit_.Px(20)));
                const double width = metrics.horizontalAdvance(text);
                double left = x - width / 2;
                // Keeps names at the ends inside the region: one 80 wide centred at 290 in a
                // region from 0 to 300 moves from 250 to 220. The inner max is needed because
                // std::clamp is undefined when its upper bound is below the lower; a name wider
                // than the region starts at its left edge.
                left = std::clamp(left, region_.left(), std::max(region_.left(), region_.right() - width));
                const QRectF box(left, top, width, xLabelHeight_);
                if (placer.TryPlace(box)) kit_.DrawText(box, Qt::AlignCenter, text, x_.labelFont, x_.labelColor);
                break;
            }
            }
        }
    }

    void PaintTitles() {
        const QRectF& data = frame_.data;
        if (x_.titleHeight > 0) {
            // The same sum by which Layout grew the bottom margin, so the title ends one pad above
            // the region's lower edge.
            const double top = data.bottom() + (x_.shown ? tick_ + gap_ + xLabelHeight_ : 0) + gap_;
            const QRectF box(region_.left(), top, region_.width(), x_.titleHeight);
            const QString text = Elided(kit_.Metrics(x_.titleFont), x_.title, box.width());
            kit_.DrawText(box, Qt::AlignCenter, text, x_.titleFont, x_.titleColor);
        }
        if (y_.titleHeight > 0) {
            // The text is turned, so the plot's height limits its length.
            const QString text = Elided(kit_.Metrics(y_.titleFont), y_.title, data.height());
            // The 6 Px is Layout's pad: a title 14 high has its centre 13 from the region's left
            // edge and fills the strip from 6 to 20.
            kit_.DrawTurnedText({region_.left() + kit_.Px(6) + y_.titleHeight / 2, data.center().y()}, -90, text,
                                y_.titleFont, y_.titleColor);
        }
        if (y2_.titleHeight > 0) {
            const QString text = Elided(kit_.Metrics(y2_.titleFont), y2_.title, data.height());
            // The 12 Px is the pad plus the 6 Px Layout adds on the right; turned by +90, this
            // title reads downwards.
            kit_.DrawTurnedText({region_.right() - kit_.Px(12) - y2_.titleHeight / 2, data.center().y()}, 90, text,
                                y2_.titleFont, y2_.titleColor);
        }
    }

    const PaintKit& kit_;
    const ChartModel& chart_;
    const SeriesView& view_;
    const ChartPlot& plot_;
    AxisLook x_, y_, y2_;
    // ticks and points are set by the constructor, data only by Layout, which sets it twice: first
    // without the room for the names, then with it.
    CartesianFrame frame_;
    QRectF region_;
    double tick_ = 0, gap_ = 0, xLabelHeight_ = 0;
    PointNameLayout names_;
};

}  // namespace

void PaintCartesian(const PaintKit& kit, const ChartModel& chart, const SeriesView& view, const QRectF& region) {
    CartesianPainter(kit, chart, view).Paint(region);
}

}  // namespace platform::chart
