/*
 * Lays a chart out from the outside in: backdrop, padding, legend, plot backdrop, and then the
 * pie, 3D or cartesian painter for the region that remains. Both image functions go through
 * DrawOn, which sets the picture's resolution, decides whether it needs a white ground and calls
 * RenderChart. A hit map is emptied on every path, so it never keeps places from an earlier
 * layout.
 */
#include "platform/chart/ChartRenderer.h"

#include "platform/chart/CartesianPainter.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/HitMap.h"
#include "platform/chart/LegendPainter.h"
#include "platform/chart/PaintKit.h"
#include "platform/chart/PiePainter.h"
#include "platform/chart/ScenePainter3D.h"
#include "platform/chart/SeriesView.h"
#include "platform/picture/LargeImage.h"

#include <QPainter>
#include <cmath>
#include <utility>

namespace platform::chart {

namespace {

constexpr double kLegendShare = 0.3;  // of the chart's width the legend may take
constexpr double kInchesPerMetre = 39.3700787;

}  // namespace

void RenderChart(const ChartModel& chart, QPainter& painter, const QRectF& box, HitMap* hits) {
    // Emptied before the size test, so that a box without area leaves no old hits behind either.
    if (hits) hits->Clear();
    if (box.width() <= 0.0 || box.height() <= 0.0) return;
    painter.save();
    // The clip only narrows one the caller has already set, and restore() at the end gives the
    // caller's painter settings back.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const PaintKit kit(painter, hits);
    const SeriesView view(chart);
    const double pad = kit.Px(10);
    const QRectF inside = kit.PaintBackdrop(box, chart.Backdrop()).adjusted(pad, pad, -pad, -pad);
    // The padding can turn a small rectangle inside out: 15 wide less 10 on each side is -5.
    if (inside.width() > 0.0 && inside.height() > 0.0) {
        QRectF plot = inside;
        if (chart.ShowLegend()) {
            const LegendPainter legend(kit, chart.Legend(), view, IsLineType(chart.ChartType()),
                                       QSizeF(inside.width() * kLegendShare, inside.height()));
            if (!legend.Empty()) {
                // The legend stands at the right edge, centred in height, and the plot ends a gap
                // to its left: with an inside from 0 to 400, a legend 100 wide and a gap of 12,
                // the legend starts at 300 and the plot ends at 288.
                const QPointF at(inside.right() - legend.Size().width(),
                                 inside.center().y() - legend.Size().height() / 2);
                legend.Paint(at);
                plot.setRight(at.x() - kit.Px(12));
            }
        }
        const QRectF region = kit.PaintBackdrop(plot, chart.Plot().Backdrop());
        // A region too small for a readable plot keeps its backdrop but gets no data drawn.
        if (region.width() >= kit.Px(20) && region.height() >= kit.Px(20)) {
            if (chart.ChartType() == kPie2D)
                PaintPies(kit, chart, view, region);
            else if (IsThreeD(chart.ChartType()))
                PaintScene3D(kit, chart, view, region);
            else
                PaintCartesian(kit, chart, view, region);
        }
    }
    painter.restore();
}

namespace {

// The chart drawn in the `size` pixels at the top left of `page`, on white.
QImage DrawOn(const ChartModel& chart, QImage page, const QSize& size, double dotsPerInch, HitMap* hits) {
    // QImage keeps its resolution in whole dots per metre: 96 per inch is 3779.53, stored as 3780.
    // It is set before the painter opens on the page, because the drawn sizes follow the device's
    // resolution.
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch * kInchesPerMetre));
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    // A painted backdrop is opaque and covers the whole picture: white
    // under it would be painted over at once.
    if (!chart.Backdrop().Fill().Painted() || size.isEmpty()) page.fill(Qt::white);
    QPainter painter(&page);
    // With an empty `size` RenderChart returns without drawing, and the page of at least one pixel
    // made for it stays white.
    RenderChart(chart, painter, QRectF(QPointF(0, 0), size), hits);
    // Ended by hand, because the return moves `page` out before the painter's destructor would
    // run.
    painter.end();
    return page;
}

}  // namespace

QImage RenderChartImage(const ChartModel& chart, const QSize& size, double dotsPerInch, HitMap* hits,
                        QImage::Format format) {
    // A page-sized chart is filled at once: huge pages spare it a fault per
    // page of its pixels.
    return DrawOn(chart, NewImage(size.expandedTo(QSize(1, 1)), format), size, dotsPerInch, hits);
}

QImage RenderChartImage(const ChartModel& chart, QImage page, double dotsPerInch, HitMap* hits) {
    if (page.isNull()) {
        // Nothing can be painted on a null image, so it goes back as it came, with the hit map
        // emptied as RenderChart would have done.
        if (hits) hits->Clear();
        return page;
    }
    // Read before the move: arguments are evaluated in no fixed order, and a page already moved
    // from may have lost its size.
    const QSize size = page.size();
    return DrawOn(chart, std::move(page), size, dotsPerInch, hits);
}

}  // namespace platform::chart
