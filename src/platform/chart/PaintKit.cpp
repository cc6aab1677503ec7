/*
 * Gives the chart's drawing code its fonts, text measures, frames and shades of colour, sized for
 * the device. The scale is read from the painter's device once, at construction, so the painter
 * must already be drawing on its device by then. Measuring uses that same device, which keeps
 * measured and drawn text in step. DrawText leaves its font and pen on the painter, while the
 * halo, turned text and frame put the painter's state back.
 */
#include "platform/chart/PaintKit.h"

#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartStyle.h"

#include <QPaintDevice>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

// Characters measured of a text at first; each longer try doubles them.
constexpr qsizetype kFirstMeasured = 256;
// A text this long that still fits its width is of marks that take no
// room; no more of it is measured.
constexpr qsizetype kMostMeasured = 65536;

// The first `count` characters of `text`, a character of two code units
// not cut in half.
QStringView Head(QStringView text, qsizetype count) {
    if (count >= text.size()) return text;
    if (count > 0 && text[count - 1].isHighSurrogate()) --count;
    return text.first(count);
}

double DeviceScale(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    // A device of 192 dots per inch gives a scale of 2; no device, or one that reports no
    // resolution, gives 1.
    const int dpi = device ? device->logicalDpiY() : 96;
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

}  // namespace

PaintKit::PaintKit(QPainter& p, HitMap* h) : painter(p), hits(h), scale(DeviceScale(p)) {}

QFont PaintKit::Font(const VtFont& font) const {
    QFont qfont(font.Name());
    // The point size is not multiplied by the scale: Qt already turns points into pixels by the
    // device's resolution, and the text would grow twice.
    qfont.setPointSizeF(font.Size());
    qfont.setBold(font.Bold());
    qfont.setItalic(font.Italic());
    qfont.setStyleHint(QFont::SansSerif);
    return qfont;
}

QFontMetricsF PaintKit::Metrics(const QFont& font) const { return QFontMetricsF(font, painter.device()); }

QSizeF PaintKit::TextSize(const QString& text, const QFont& font) const {
    const QFontMetricsF metrics = Metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QStringView MeasuredHead(const QFontMetricsF& metrics, QStringView text, double width) {
    // A text of up to 256 code units is returned unmeasured. One of 600 is tried at 256 and 512,
    // then returned whole if both fit.
    for (qsizetype count = kFirstMeasured; count < text.size(); count *= 2) {
        const QStringView head = Head(text, count);
        if (count >= kMostMeasured || metrics.horizontalAdvance(head.toString()) > width) return head;
    }
    return text;
}

QString Elided(const QFontMetricsF& metrics, QStringView text, double width) {
    const QStringView head = MeasuredHead(metrics, text, width);
    // More follows the head: it ends in an ellipsis, whether or not the
    // head itself would fit.
    if (head.size() < text.size()) return metrics.elidedText(head.toString() + QChar(0x2026), Qt::ElideRight, width);
    // Here the head is the whole text, which comes back unchanged if it fits.
    return metrics.elidedText(text.toString(), Qt::ElideRight, width);
}

void PaintKit::DrawText(const QRectF& box, int flags, const QString& text, const QFont& font,
                        const QColor& color) const {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, flags, text);
}

void PaintKit::DrawHalo(const QRectF& box, const QString& text, const QFont& font, const QColor& halo) const {
    const QFontMetricsF metrics = Metrics(font);
    QPainterPath path;
    // addText wants the left end of the baseline, not a box. With the centre at y = 50, a height
    // of 16 and an ascent of 12, the baseline lies at 50 - 8 + 12 = 54.
    path.addText(QPointF(box.center().x() - metrics.horizontalAdvance(text) / 2,
                         box.center().y() - metrics.height() / 2 + metrics.ascent()),
                 font, text);
    painter.save();
    // The pen is centred on the outline, so half its width shows outside the letters. The text
    // itself must be drawn afterwards, or the halo covers its edges.
    painter.setPen(QPen(halo, Px(3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void PaintKit::DrawTurnedText(const QPointF& centre, double degrees, const QString& text, const QFont& font,
                              const QColor& color) const {
    const QSizeF size = TextSize(text, font);
    painter.save();
    // Moving before turning makes the text turn about its own centre; the other way round, the
    // centre itself would swing about the origin.
    painter.translate(centre);
    painter.rotate(degrees);
    DrawText(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), Qt::AlignCenter, text, font,
             color);
    painter.restore();
}

// These widths must match the lines PaintBackdrop draws: 1 + 2 + 1 = 4 for the double frame, 1 + 1
// + 3 = 5 for the thick ones. LegendPainter relies on them for its padding before anything is
// drawn.
double PaintKit::FrameWidth(int style) const {
    switch (style) {
    case kFrameSingle: return Px(1);
    case kFrameDouble: return Px(4);
    case kFrameThickInner:
    case kFrameThickOuter: return Px(5);
    default: return 0.0;
    }
}

QRectF PaintKit::PaintBackdrop(const QRectF& box, const ChartBackdrop& backdrop) const {
    // The fill covers the whole box, so it also shows between the two lines of a frame.
    if (backdrop.Fill().Painted()) painter.fillRect(box, backdrop.Fill().Brush().FillColor().ToQColor());
    const int style = backdrop.Frame().Style();
    if (style == kFrameNone) return box;

    const QColor color = backdrop.Frame().FrameColor().ToQColor();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // One line of `width` whose outer edge lies `inset` inside the box.
    auto line = [&](double inset, double width) {
        QPen pen(color, width);
        // Qt's default join would cut the corners off; a miter keeps them square.
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // A pen spreads evenly to both sides of its path. The inner line of a double frame, 1 wide
        // at inset 3, is drawn at 3.5 and covers 3 to 4.
        const double middle = inset + width / 2;
        painter.drawRect(box.adjusted(middle, middle, -middle, -middle));
    };
    const double thin = Px(1);
    const double thick = Px(3);
    switch (style) {
    case kFrameSingle: line(0, thin); break;
    case kFrameDouble:
        line(0, thin);
        line(thin + Px(2), thin);
        break;
    case kFrameThickInner:
        line(0, thin);
        line(thin + Px(1), thick);
        break;
    case kFrameThickOuter:
        line(0, thick);
        line(thick + Px(1), thin);
        break;
    default: break;
    }
    painter.restore();
    // A style without a case above draws no line and has no width, so the whole box comes back.
    const double width = FrameWidth(style);
    return box.adjusted(width, width, -width, -width);
}

QColor Lit(const QColor& color, double light) {
    auto part = [light](int c) {
        // Up to 1 the part is scaled towards black, above 1 it moves towards 255: a part of 200
        // becomes 150 at 0.75 and 228 at 1.5. At 2 the colour is white, and clamping holds
        // anything beyond. The alpha is kept.
        const double lit = light <= 1.0 ? c * light : c + (255 - c) * (light - 1.0);
        return std::clamp(static_cast<int>(std::lround(lit)), 0, 255);
    };
    return QColor(part(color.red()), part(color.green()), part(color.blue()), color.alpha());
}

}  // namespace platform::chart
