#include "platform/chart/SeriesPainter2D.h"

#include "platform/chart/CartesianFrame.h"
#include "platform/chart/ColumnReduction.h"
#include "platform/chart/DirectRectFill.h"
#include "platform/chart/HitMap.h"
#include "platform/chart/LabelPlacer.h"
#include "platform/chart/PaintKit.h"
#include "platform/chart/SeriesView.h"

#include <QLineF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform::chart {

namespace {

constexpr double kGroupShare = 0.72;  // of a point's slot taken by its bars
constexpr int kAreaAlpha = 220;

int PixelColumns(const CartesianFrame& frame) { return std::max(1, static_cast<int>(std::ceil(frame.data.width()))); }

bool Reduced(const CartesianFrame& frame) { return frame.points > 2 * PixelColumns(frame); }

// The runs of a series between null points, each as screen points.
std::vector<QPolygonF> Runs(const SeriesValues& values, const CartesianFrame& frame) {
    std::vector<QPolygonF> runs;
    QPolygonF run;
    for (int i = 0; i < values.count; ++i) {
        const double value = values[i];
        if (std::isnan(value)) {
            if (!run.isEmpty()) runs.push_back(std::exchange(run, {}));
            continue;
        }
        run << QPointF(frame.X(i), frame.Y(value));
    }
    if (!run.isEmpty()) runs.push_back(run);
    return runs;
}

// The outline of a reduced series: each pixel column spans from the
// lowest to the highest value given for it, widened by `pad` above and
// below and by `reach` columns to each side (as a pen of that width would
// sweep it), one closed band per run between null columns. Columns fall on
// whole device pixels, so a one-pixel extreme shows at full strength.
template <typename Low, typename High>
std::vector<QPolygonF> ColumnBands(const SeriesView& view, int series, const CartesianFrame& frame, Low low, High high,
                                   int reach, double pad) {
    const int columns = PixelColumns(frame);
    const std::vector<ColumnSummary>& summaries = *view.Reduced(series, columns);
    const double step = 1.0;
    const double left = std::round(frame.data.left());
    std::vector<QPolygonF> bands;
    for (int first = 0; first < columns;) {
        if (summaries[static_cast<std::size_t>(first)].empty) {
            ++first;
            continue;
        }
        int end = first;
        while (end < columns && !summaries[static_cast<std::size_t>(end)].empty) ++end;
        std::vector<double> tops, bottoms;
        for (int c = first; c < end; ++c) {
            double top = frame.data.bottom() + pad, bottom = frame.data.top() - pad;
            for (int k = std::max(first, c - reach); k <= std::min(end - 1, c + reach); ++k) {
                const ColumnSummary& summary = summaries[static_cast<std::size_t>(k)];
                top = std::min(top, frame.Y(high(summary)) - pad);
                bottom = std::max(bottom, frame.Y(low(summary)) + pad);
            }
            tops.push_back(top);
            bottoms.push_back(bottom);
        }
        QPolygonF band;
        for (int c = first; c < end; ++c) {
            const double top = tops[static_cast<std::size_t>(c - first)];
            band << QPointF(left + c * step, top) << QPointF(left + (c + 1) * step, top);
        }
        for (int c = end - 1; c >= first; --c) {
            const double bottom = bottoms[static_cast<std::size_t>(c - first)];
            band << QPointF(left + (c + 1) * step, bottom) << QPointF(left + c * step, bottom);
        }
        bands.push_back(band);
        first = end;
    }
    return bands;
}

void FillBands(const PaintKit& kit, const std::vector<QPolygonF>& bands, const QColor& color, int series) {
    kit.painter.save();
    kit.painter.setRenderHint(QPainter::Antialiasing, false);
    kit.painter.setPen(Qt::NoPen);
    kit.painter.setBrush(color);
    for (const QPolygonF& band : bands) {
        kit.painter.drawPolygon(band);
        if (kit.hits) kit.hits->AddPolygon(series + 1, band);
    }
    kit.painter.restore();
}

void PaintReducedBars(const PaintKit& kit, const SeriesView& view, const CartesianFrame& frame) {
    const int columns = PixelColumns(frame);
    const double step = frame.data.width() / columns;
    const double base = frame.ticks.Base();
    std::vector<std::shared_ptr<const std::vector<ColumnSummary>>> perSeries;
    for (int series = 0; series < view.SeriesCount(); ++series) perSeries.push_back(view.Reduced(series, columns));

    struct Column {
        double extent;
        int series;
        QRectF rect;
    };
    std::vector<Column> stack;
    kit.painter.setRenderHint(QPainter::Antialiasing, false);
    std::vector<QColor> colors;
    for (int series = 0; series < view.SeriesCount(); ++series) colors.push_back(view.FillColor(series));
    DirectRectFill fill(kit.painter);
    for (int c = 0; c < columns; ++c) {
        stack.clear();
        const double left = frame.data.left() + c * step;
        for (int series = 0; series < view.SeriesCount(); ++series) {
            const ColumnSummary& s = (*perSeries[static_cast<std::size_t>(series)])[static_cast<std::size_t>(c)];
            if (s.empty) continue;
            const double top = frame.Y(std::max(s.high, base));
            const double bottom = frame.Y(std::min(s.low, base));
            stack.push_back({bottom - top, series, QRectF(left, top, std::max(step, 1.0), bottom - top)});
        }
        // Taller columns behind shorter ones, so every series shows.
        std::sort(stack.begin(), stack.end(), [](const Column& a, const Column& b) { return a.extent > b.extent; });
        for (const Column& column : stack) {
            fill.Fill(column.rect, colors[static_cast<std::size_t>(column.series)]);
            if (kit.hits) kit.hits->AddRect(column.series + 1, column.rect);
        }
    }
    fill.Finish();
    kit.painter.setRenderHint(QPainter::Antialiasing, true);
}

// Whether a line segment runs through a box (a label's place).
bool Crosses(const QLineF& segment, const QRectF& box) {
    if (box.contains(segment.p1()) || box.contains(segment.p2())) return true;
    const QLineF sides[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& side : sides)
        if (segment.intersects(side, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

// A figure's box moved sideways into the plot (less a margin): the first
// and last figures move inwards rather than run over the axes or out of it.
QRectF KeptInside(QRectF box, const QRectF& data, double margin) {
    const double widest = std::max(data.left() + margin, data.right() - margin - box.width());
    box.moveLeft(std::clamp(box.left(), data.left() + margin, widest));
    return box;
}

// Where a figure may stand: its box; whether it lies over the series'
// line (taken only when no place beside it is left) and so whether it needs
// a halo of the plot's colour to read over what lies under it; whether it
// is turned to read upwards (the box then stands upright).
struct FigurePlace {
    QRectF box;
    bool overLine = false;
    bool halo = false;
    bool turned = false;
};

// A line (or an area's edge) runs through its points: a point's figure
// takes a side the segments to its neighbours do not cross (above, above
// to the left, above to the right, below, below to the right, below to
// the left, in this order), then any of them over the line.
std::vector<FigurePlace> BesideLine(const SeriesValues& values, int point, const CartesianFrame& frame,
                                    const QSizeF& size, double gap, double margin) {
    const double x = frame.X(point), y = frame.Y(values[point]);
    const QPointF at(x, y);
    std::vector<QLineF> edges;
    for (int neighbour : {point - 1, point + 1})
        if (neighbour >= 0 && neighbour < values.count && !std::isnan(values[neighbour]))
            edges.emplace_back(at, QPointF(frame.X(neighbour), frame.Y(values[neighbour])));
    const double w = size.width(), h = size.height();
    const QRectF sides[] = {
        {x - w / 2, y - gap - h, w, h},  // above
        {x - w - gap, y - gap - h, w, h},  // above, to the left
        {x + gap, y - gap - h, w, h},  // above, to the right
        {x - w / 2, y + gap, w, h},  // below
        {x + gap, y + gap, w, h},  // below, to the right
        {x - w - gap, y + gap, w, h},  // below, to the left
    };
    std::vector<FigurePlace> clear, crossed;
    for (const QRectF& side : sides) {
        const QRectF box = KeptInside(side, frame.data, margin);
        const bool free = std::none_of(edges.begin(), edges.end(), [&](const QLineF& e) { return Crosses(e, box); });
        (free ? clear : crossed).push_back({box, !free, !free});
    }
    clear.insert(clear.end(), crossed.begin(), crossed.end());
    return clear;
}

// A bar's figure: at its end (beyond it, or just within it for labels
// inside), then on the other side of its end, then moved further out a
// line or two, then turned upright beyond and within its end. A figure
// wider than the room between its bar and the next (`room`) is turned
// first, so figures of neighbouring bars do not crowd each other. Each
// stays over its own bar; one within it only where the bar is long
// enough, with a halo to read over the bar.
std::vector<FigurePlace> AtBarEnd(double x, double end, double base, bool inside, double room,
                                  const CartesianFrame& frame, const QSizeF& size, double gap, double margin) {
    const bool up = end <= base;
    const double w = size.width(), h = size.height();
    const auto beyond = [&](double length, double further) {
        return up ? end - gap - length - further : end + gap + further;
    };
    const auto within = [&](double length) { return up ? end + gap : end - gap - length; };
    const auto holds = [&](double length) { return std::fabs(base - end) >= length + 2 * gap; };
    std::vector<FigurePlace> places;
    const auto flat = [&](double top, bool halo) {
        places.push_back({KeptInside(QRectF(x - w / 2, top, w, h), frame.data, margin), false, halo});
    };
    const auto turned = [&] {
        for (bool in : {inside, !inside})
            if (!in || holds(w)) places.push_back({QRectF(x - h / 2, in ? within(w) : beyond(w, 0), h, w), false, in, true});
    };
    const bool crowded = w + gap > room;
    if (crowded) turned();
    flat(inside ? within(h) : beyond(h, 0), false);
    if (inside) flat(beyond(h, 0), false);
    else if (holds(h)) flat(within(h), true);
    for (int line = 1; line <= 2; ++line) flat(beyond(h, line * (h + gap / 2)), false);
    if (!crowded) turned();
    return places;
}

}  // namespace

void PaintBars2D(const PaintKit& kit, const SeriesView& view, const CartesianFrame& frame) {
    const int seriesCount = view.SeriesCount();
    if (seriesCount == 0 || frame.points == 0) return;
    const double group = frame.Slot() * kGroupShare;
    const double width = group / seriesCount;
    if (width < 1.0) {
        PaintReducedBars(kit, view, frame);
        return;
    }
    QPainter& painter = kit.painter;
    const double baseY = frame.BaseY();
    const bool outlined = width >= kit.Px(4);
    for (int series = 0; series < seriesCount; ++series) {
        const SeriesValues values = view.Values(series);
        const QColor color = view.FillColor(series);
        painter.setBrush(color);
        painter.setPen(outlined ? QPen(Lit(color, 0.78), kit.Px(1)) : QPen(Qt::NoPen));
        for (int point = 0; point < values.count; ++point) {
            const double value = values[point];
            if (std::isnan(value)) continue;
            const double left = frame.X(point) - group / 2 + series * width;
            const double y = frame.Y(value);
            const QRectF bar(left, std::min(y, baseY), width, std::fabs(baseY - y));
            painter.drawRect(outlined ? bar.adjusted(kit.Px(0.5), kit.Px(0.5), -kit.Px(0.5), 0) : bar);
            if (kit.hits) kit.hits->AddRect(series + 1, bar);
        }
    }
}

void PaintLines2D(const PaintKit& kit, const SeriesView& view, const CartesianFrame& frame) {
    if (Reduced(frame)) {
        // A line through every point of a column covers the column from its
        // lowest point to its highest.
        const double halfPen = kit.Px(1.1);
        const int reach = static_cast<int>(std::ceil(halfPen - 0.5));
        for (int series = 0; series < view.SeriesCount(); ++series) {
            FillBands(kit,
                      ColumnBands(
                          view, series, frame, [](const ColumnSummary& s) { return s.low; },
                          [](const ColumnSummary& s) { return s.high; }, reach, halfPen),
                      view.LineColor(series), series);
        }
        return;
    }
    QPainter& painter = kit.painter;
    const bool markers = frame.Slot() >= kit.Px(14);
    for (int series = 0; series < view.SeriesCount(); ++series) {
        const QColor color = view.LineColor(series);
        const QPen pen(color, kit.Px(2.2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        for (const QPolygonF& run : Runs(view.Values(series), frame)) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            if (run.size() == 1) {
                painter.setBrush(color);
                painter.drawEllipse(run.front(), kit.Px(2.5), kit.Px(2.5));
            } else {
                painter.drawPolyline(run);
            }
            if (markers) {
                painter.setPen(QPen(Qt::white, kit.Px(1)));
                painter.setBrush(color);
                for (const QPointF& point : run) painter.drawEllipse(point, kit.Px(3), kit.Px(3));
            }
            if (kit.hits) kit.hits->AddPolyline(series + 1, run, kit.Px(4));
        }
    }
}

void PaintAreas2D(const PaintKit& kit, const SeriesView& view, const CartesianFrame& frame) {
    const double base = frame.ticks.Base();
    for (int series = 0; series < view.SeriesCount(); ++series) {
        const QColor color = view.FillColor(series);
        QColor fill = color;
        fill.setAlpha(kAreaAlpha);
        if (Reduced(frame)) {  // each pixel column filled from zero to its extremes
            FillBands(kit,
                      ColumnBands(
                          view, series, frame, [base](const ColumnSummary& s) { return std::min(s.low, base); },
                          [base](const ColumnSummary& s) { return std::max(s.high, base); }, 0, 0.0),
                      fill, series);
            continue;
        }
        QPainter& painter = kit.painter;
        const double baseY = frame.BaseY();
        for (const QPolygonF& run : Runs(view.Values(series), frame)) {
            QPolygonF area = run;
            area.prepend(QPointF(run.front().x(), baseY));
            area.append(QPointF(run.back().x(), baseY));
            if (run.size() == 1) {  // a lone point between nulls: a thin column
                const double half = std::max(kit.Px(1.5), frame.Slot() / 4);
                area = QPolygonF(QRectF(run.front().x() - half, std::min(run.front().y(), baseY), 2 * half,
                                        std::fabs(baseY - run.front().y())));
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawPolygon(area);
            painter.setPen(QPen(Lit(color, 0.75), kit.Px(1.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(run);
            if (kit.hits) kit.hits->AddPolygon(series + 1, area);
        }
    }
}

void PaintPointLabels2D(const PaintKit& kit, const SeriesView& view, const CartesianFrame& frame, bool bars,
                        const QColor& behind) {
    if (!view.AnyLabels() || Reduced(frame) || frame.Slot() < kit.Px(3)) return;
    const double margin = kit.Px(2);
    LabelPlacer placer(frame.data.adjusted(0, -kit.Px(16), 0, kit.Px(2)), margin);
    const int seriesCount = view.SeriesCount();
    const double group = frame.Slot() * kGroupShare;
    const double baseY = frame.BaseY();
    const double gap = kit.Px(3);
    // From one bar's middle to the next one's in a group of bars; a lone
    // bar's figure may spread over its neighbours' room.
    const double room = bars && seriesCount > 1 ? group / seriesCount : std::numeric_limits<double>::infinity();
    // Figures that find no free place are tried again smaller, down to a
    // size still read with ease.
    const double shrinks[] = {1.0, 0.85, 0.7};
    const double smallestPoints = 6.0;
    for (int series = 0; series < seriesCount; ++series) {
        const PointLabel& label = view.Label(series);
        if (label.LocationType() == kLabelNone) continue;
        const SeriesValues values = view.Values(series);
        const double total = SumOf(values);
        const QFont font = kit.Font(label.Font());
        const QColor color = label.Font().Color().ToQColor();
        const bool besideLine = !bars && label.LocationType() != kLabelInside;
        const bool inside = label.LocationType() == kLabelInside;
        for (int point = 0; point < values.count; ++point) {
            const double value = values[point];
            const QString text = LabelText(label, value, total);
            if (text.isEmpty()) continue;
            const double x = bars ? frame.X(point) - group / 2 + (series + 0.5) * group / seriesCount : frame.X(point);
            // A bar that runs past the plot's edge ends at that edge.
            const double end = std::clamp(frame.Y(value), frame.data.top(), frame.data.bottom());
            const auto placesFor = [&](const QSizeF& size) {
                return besideLine ? BesideLine(values, point, frame, size, gap, margin)
                                  : AtBarEnd(x, end, baseY, inside, room, frame, size, gap, margin);
            };
            // First a place clear of the line, at the figure's size or
            // smaller; then any place.
            std::optional<FigurePlace> chosen;
            QFont used = font;
            for (bool besideOnly : {true, false}) {
                for (double shrink : shrinks) {
                    if (shrink < 1.0 && font.pointSizeF() * shrink < smallestPoints) break;
                    QFont tried = font;
                    tried.setPointSizeF(font.pointSizeF() * shrink);
                    for (const FigurePlace& place : placesFor(kit.TextSize(text, tried))) {
                        if ((besideOnly && place.overLine) || !placer.TryPlace(place.box)) continue;
                        chosen = place;
                        used = tried;
                        break;
                    }
                    if (chosen) break;
                }
                if (chosen) break;
            }
            if (!chosen) {
                // Crowded past every place: the figure still shows, at its
                // own point, drawn clear of what lies under it.
                chosen = placesFor(kit.TextSize(text, font)).front();
                chosen->halo = true;
                placer.Reserve(chosen->box);
            }
            QPainter& painter = kit.painter;
            painter.save();
            QRectF box = chosen->box;
            if (chosen->turned) {
                painter.translate(box.center());
                painter.rotate(-90);
                box = QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width());
            }
            // Where the line or the bar leaves no side free, a halo of the
            // plot's colour keeps the figure readable over it.
            if (chosen->halo) kit.DrawHalo(box, text, used, behind);
            kit.DrawText(box, Qt::AlignCenter, text, used, color);
            painter.restore();
        }
    }
}

}  // namespace platform::chart
