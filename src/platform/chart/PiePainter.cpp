#include "platform/chart/PiePainter.h"

#include "platform/chart/ChartModel.h"
#include "platform/chart/HitMap.h"
#include "platform/chart/LabelPlacer.h"
#include "platform/chart/PaintKit.h"
#include "platform/chart/SeriesView.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::chart {

namespace {

constexpr double kRadiusShare = 0.92;  // of half the free side of a pie's cell
constexpr int kMostColumnsTried = 200;

struct PieGrid {
    int pies = 0;
    int columns = 1;
    int rows = 1;
    double radius = 0.0;
};

PieGrid ArrangePies(int pies, const QRectF& region, double titleHeight) {
    PieGrid best;
    best.pies = pies;
    for (int columns = 1; columns <= std::min(pies, kMostColumnsTried); ++columns) {
        const int rows = (pies + columns - 1) / columns;
        const double cellWidth = region.width() / columns;
        const double cellHeight = region.height() / rows - titleHeight;
        const double radius = std::min(cellWidth, cellHeight) / 2 * kRadiusShare;
        if (radius > best.radius) best = PieGrid{pies, columns, rows, radius};
    }
    return best;
}

// A slice as a closed shape: centre, arc from `start` over `span` degrees
// (counter-clockwise positive, as Qt counts), back to the centre.
QPainterPath SlicePath(const QPointF& centre, double radius, double start, double span) {
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path(centre);
    path.arcTo(box, start, span);
    path.closeSubpath();
    return path;
}

QPointF OnCircle(const QPointF& centre, double radius, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x() + radius * std::cos(radians), centre.y() - radius * std::sin(radians)};
}

class PiePainter {
public:
    PiePainter(const PaintKit& kit, const ChartModel& chart, const SeriesView& view)
        : kit_(kit), view_(view), nameFont_(kit.Font(chart.Plot().Axis(kAxisX).Labels().First().Font())),
          nameColor_(chart.Plot().Axis(kAxisX).Labels().First().Font().Color().ToQColor()) {}

    void Paint(const QRectF& region) {
        const int pies = view_.PointCount();
        if (pies == 0 || view_.SeriesCount() == 0) return;
        const double titleHeight = pies > 1 ? kit_.Metrics(nameFont_).height() + kit_.Px(4) : 0.0;
        PieGrid grid = ArrangePies(pies, region, titleHeight);
        // More pies than the page can hold: as many as fit at a readable size.
        const double smallest = kit_.Px(14);
        if (grid.radius < smallest) {
            const int columns = std::max(1, static_cast<int>(region.width() / (2 * smallest / kRadiusShare)));
            const int rows = std::max(1, static_cast<int>(region.height() / (2 * smallest / kRadiusShare + titleHeight)));
            grid = ArrangePies(std::min(pies, columns * rows), region, titleHeight);
        }
        if (grid.radius <= 0.0) return;

        LabelPlacer placer(region, kit_.Px(2));
        const double cellWidth = region.width() / grid.columns;
        const double cellHeight = region.height() / grid.rows;
        for (int pie = 0; pie < grid.pies; ++pie) {
            const QRectF cell(region.left() + (pie % grid.columns) * cellWidth,
                              region.top() + (pie / grid.columns) * cellHeight, cellWidth, cellHeight);
            const QPointF centre(cell.center().x(), cell.top() + titleHeight + (cell.height() - titleHeight) / 2);
            if (titleHeight > 0) PaintName(pie, cell, titleHeight, placer);
            PaintPie(pie, centre, grid.radius, placer);
        }
    }

private:
    void PaintName(int pie, const QRectF& cell, double titleHeight, LabelPlacer& placer) {
        const QFontMetricsF metrics = kit_.Metrics(nameFont_);
        const QString text = Elided(metrics, view_.PointName(pie), cell.width() - kit_.Px(4));
        const double width = metrics.horizontalAdvance(text);
        const QRectF box(cell.center().x() - width / 2, cell.top(), width, titleHeight - kit_.Px(4));
        if (!text.isEmpty() && placer.TryPlace(box)) kit_.DrawText(box, Qt::AlignCenter, text, nameFont_, nameColor_);
    }

    void PaintPie(int pie, const QPointF& centre, double radius, LabelPlacer& placer) {
        QPainter& painter = kit_.painter;
        // The slices' figures read one after the other: a pie of millions
        // of slices (the records of a large file) is drawn in a moment.
        const SeriesValues figures = view_.PointValues(pie);
        const int slices = figures.count;
        double total = 0.0;
        for (int slice = 0; slice < slices; ++slice) total += Share(figures[slice]);
        if (total <= 0.0) {
            painter.setPen(QPen(QColor(200, 200, 200), kit_.Px(1)));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, radius, radius);
            return;
        }

        // Slices thinner than a pixel of arc go together with the next, in
        // the colour of the first of them. A slice with nothing to show
        // starts no run: the slice after it keeps its own colour, the one
        // the legend gives it.
        const double smallestSpan = 180.0 / (std::numbers::pi * radius);
        double angle = 90.0;
        for (int first = 0; first < slices;) {
            if (Share(figures[first]) <= 0.0) {
                ++first;
                continue;
            }
            double span = 0.0;
            int last = first;
            while (last < slices && span < smallestSpan) span += Share(figures[last++]) / total * 360.0;
            if (span > 0.0) {
                const bool separated = span * std::numbers::pi / 180.0 * radius >= kit_.Px(4);
                painter.setPen(separated ? QPen(Qt::white, kit_.Px(1.2)) : QPen(Qt::NoPen));
                painter.setBrush(view_.FillColor(first));
                const QPainterPath path = SlicePath(centre, radius, angle, -span);
                painter.drawPath(path);
                if (kit_.hits) kit_.hits->AddPolygon(first + 1, path.toFillPolygon());
            }
            angle -= span;
            first = last;
        }
        PaintLabels(figures, centre, radius, total, placer);
    }

    void PaintLabels(const SeriesValues& figures, const QPointF& centre, double radius, double total,
                     LabelPlacer& placer) {
        // Only a styled slice can have a label: the walk ends after the
        // last of them.
        const int labelled = view_.AnyLabels() ? std::min(figures.count, view_.StyledSeriesCount()) : 0;
        double angle = 90.0;
        for (int slice = 0; slice < labelled; ++slice) {
            const double value = Share(figures[slice]);
            const double span = value / total * 360.0;
            const double middle = angle - span / 2;
            angle -= span;
            const PointLabel& label = view_.Label(slice);
            if (label.LocationType() == kLabelNone || value <= 0.0) continue;
            const QString text = LabelText(label, value, total);
            const QFont font = kit_.Font(label.Font());
            const QSizeF size = kit_.TextSize(text, font);
            const bool inside = label.LocationType() == kLabelInside;
            const double distance = inside ? radius * 0.66 : radius + kit_.Px(4) + size.height() / 2;
            // Inside a slice the text must find room within the slice's arc.
            if (inside && span * std::numbers::pi / 180.0 * distance < size.height()) continue;
            const QPointF at = OnCircle(centre, distance, middle);
            const QRectF box(at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height());
            if (!placer.TryPlace(box)) continue;
            if (inside) {  // a soft plate keeps the text readable on any slice colour
                QPainter& painter = kit_.painter;
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(255, 255, 255, 190));
                painter.drawRoundedRect(box.adjusted(-kit_.Px(2), 0, kit_.Px(2), 0), kit_.Px(3), kit_.Px(3));
            }
            kit_.DrawText(box, Qt::AlignCenter, text, font, label.Font().Color().ToQColor());
        }
    }

    // A slice's part of its pie: its value, nothing for a null or negative one.
    static double Share(double value) { return std::isnan(value) || value < 0.0 ? 0.0 : value; }

    const PaintKit& kit_;
    const SeriesView& view_;
    QFont nameFont_;
    QColor nameColor_;
};

}  // namespace

void PaintPies(const PaintKit& kit, const ChartModel& chart, const SeriesView& view, const QRectF& region) {
    PiePainter(kit, chart, view).Paint(region);
}

}  // namespace platform::chart
