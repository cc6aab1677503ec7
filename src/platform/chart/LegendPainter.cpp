/*
 * Lays out a legend within a given room and then draws it. The constructor does all the measuring
 * and fixes the rows, columns and number of entries; Paint only turns slot numbers into places on
 * that grid. The kit, legend and view are held by reference, so they must outlive the painter, and
 * the series count must not change between the two steps.
 */
#include "platform/chart/LegendPainter.h"

#include "platform/chart/ChartPlot.h"
#include "platform/chart/HitMap.h"
#include "platform/chart/SeriesView.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

// Only entries that can be shown are measured, so a legend of a million
// series costs no more than one of a few hundred.
constexpr int kMostColumnsMeasured = 8;

}  // namespace

LegendPainter::LegendPainter(const PaintKit& kit, const ChartLegend& legend, const SeriesView& view, bool lineKeys,
                             const QSizeF& room)
    : kit_(kit), legend_(legend), view_(view), lineKeys_(lineKeys), font_(kit.Font(legend.Font())) {
    const int count = view.SeriesCount();
    // Without series all sizes stay zero, Empty is true and Paint draws nothing.
    if (count <= 0) return;
    const QFontMetricsF metrics = kit.Metrics(font_);
    key_ = std::min(kit.Px(11), metrics.ascent());
    gap_ = kit.Px(6);
    lineHeight_ = std::max(metrics.height(), key_) + kit.Px(4);
    // The frame is drawn inside the box, so its width is added to the padding to keep entries off
    // it.
    padding_ = kit.Px(8) + kit.FrameWidth(legend.Backdrop().Frame().Style());

    const int rowsFit = std::max(1, static_cast<int>((room.height() - 2 * padding_) / lineHeight_));
    // The product is taken in long long so that a very tall room cannot overflow it.
    const int measured = static_cast<int>(std::min<long long>(count, 1LL * rowsFit * kMostColumnsMeasured));
    // The closing entry needs room as well, so its text is the starting width.
    double widest = metrics.horizontalAdvance(QStringLiteral("+000 more"));
    for (int series = 0; series < measured; ++series)
        widest = std::max(widest, metrics.horizontalAdvance(view.SeriesName(series)));
    const double textRoom = std::max(kit.Px(30), room.width() - 2 * padding_ - key_ - gap_);
    // Every column carries the space of 12 to its right neighbour. The last one needs none, so it
    // is added to the room when columns are counted and taken off the final size.
    columnWidth_ = key_ + gap_ + std::min(widest, textRoom) + kit.Px(12);

    const int columnsFit =
        std::max(1, static_cast<int>((room.width() - 2 * padding_ + kit.Px(12)) / columnWidth_));
    // With 25 series, 10 rows and room for 2 columns, 3 columns are wanted but 2 taken, and 20
    // places are shown.
    columns_ = std::min((count + rowsFit - 1) / rowsFit, columnsFit);
    rows_ = std::min(count, rowsFit);
    shown_ = std::min(count, rows_ * columns_);
    if (columns_ == 1) rows_ = shown_;
    size_ = QSizeF(2 * padding_ + columns_ * columnWidth_ - kit.Px(12), 2 * padding_ + rows_ * lineHeight_ - kit.Px(4));
}

void LegendPainter::Paint(const QPointF& topLeft) const {
    if (Empty()) return;
    QPainter& painter = kit_.painter;
    const QRectF box(topLeft, size_);
    kit_.PaintBackdrop(box, legend_.Backdrop());

    const int count = view_.SeriesCount();
    const bool more = shown_ < count;
    const QColor textColor = legend_.Font().Color().ToQColor();
    const QFontMetricsF metrics = kit_.Metrics(font_);
    for (int slot = 0; slot < shown_; ++slot) {
        // Slots run down a column before the next begins: with 10 rows, slot 12 is column 1, row
        // 2.
        const int column = slot / rows_;
        const int row = slot % rows_;
        const QRectF entry(box.left() + padding_ + column * columnWidth_, box.top() + padding_ + row * lineHeight_,
                           columnWidth_ - kit_.Px(12), lineHeight_);
        const QRectF text(entry.left() + key_ + gap_, entry.top(), entry.width() - key_ - gap_, entry.height());
        // The last place gives up its own series and counts it too: 25 series in 20 places end in
        // slot 19 with "+6 more".
        if (more && slot == shown_ - 1) {
            kit_.DrawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("+%1 more").arg(count - slot), font_,
                          textColor);
            break;
        }
        const QColor color = view_.KeyColor(slot);
        const QRectF key(entry.left(), entry.center().y() - key_ / 2, key_, key_);
        painter.save();
        if (lineKeys_) {
            painter.setPen(QPen(color, kit_.Px(2.5), Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(key.left(), key.center().y()), QPointF(key.right(), key.center().y()));
        } else {
            painter.setPen(QPen(Lit(color, 0.75), kit_.Px(1)));
            painter.setBrush(color);
            // The outline straddles its path, so the path goes in by half the pen to keep the key
            // its full size and no larger.
            painter.drawRect(key.adjusted(kit_.Px(0.5), kit_.Px(0.5), -kit_.Px(0.5), -kit_.Px(0.5)));
        }
        painter.restore();
        kit_.DrawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      Elided(metrics, view_.SeriesName(slot), text.width()), font_, textColor);
        // The hit map counts series from 1, as 0 means no hit. The whole entry is recorded, so a
        // click on the name counts too.
        if (kit_.hits) kit_.hits->AddRect(slot + 1, entry);
    }
}

}  // namespace platform::chart
