/*
 * Paints the product banners and the tool palette's backdrop as images handed back to the caller.
 * Brand and ToolboxBackground each start from a Blank image and paint over it, back to front.
 * Brand gives a square at the left to DrawMark and fits the text into the width that remains. The
 * mark's bars and trend are placed by fractions of its rectangle, so one drawing serves banners of
 * different sizes, while the backdrop uses fixed pixels.
 */
#include "skins/Banners.h"

#include <QFontMetricsF>
#include <QLinearGradient>

namespace skins {

namespace {

// The product mark: a blue tile with a bar chart and a rising trend.
void DrawMark(QPainter& p, const QRectF& b) {
    QLinearGradient tile(b.topLeft(), b.bottomRight());
    tile.setColorAt(0, QColor(0x4A, 0xA3, 0xF0));
    tile.setColorAt(1, QColor(0x1C, 0x5A, 0x9E));
    p.setPen(QPen(QColor(0x14, 0x44, 0x78), 1.0));
    p.setBrush(tile);
    const double radius = b.width() * 0.2;
    p.drawRoundedRect(b, radius, radius);
    QPainterPath inside, gloss;
    inside.addRoundedRect(b.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    gloss.addRect(QRectF(b.topLeft(), QPointF(b.right(), b.center().y())));
    p.save();
    // The gloss is a plain rectangle over the upper half, so the clip cuts it to the rounded
    // corners; the half pixel inset keeps it off the outline. The restore below lifts the clip
    // again.
    p.setClipPath(inside);
    PaintGloss(p, gloss, 70);
    p.restore();
    p.setPen(Qt::NoPen);

    const QRectF plot = b.adjusted(b.width() * 0.18, b.height() * 0.2, -b.width() * 0.16, -b.height() * 0.18);
    p.setBrush(QColor(255, 255, 255, 235));
    const double heights[] = {0.38, 0.62, 0.5, 0.86};
    for (int i = 0; i < 4; ++i) {
        // Bars start a quarter of the plot apart and are 0.17 wide, so the last spans 0.77 to
        // 0.94. Since y grows downward, a bar's top is 1 minus its height.
        const double x = 0.02 + i * 0.25;
        p.drawRoundedRect(Part(plot, x, 1.0 - heights[i], x + 0.17, 1.0), 1.0, 1.0);
    }
    QPainterPath trend;
    trend.moveTo(At(plot, 0.0, 0.5));
    trend.lineTo(At(plot, 0.36, 0.24));
    trend.lineTo(At(plot, 0.6, 0.38));
    trend.lineTo(At(plot, 1.0, -0.02));
    // The wider dark stroke goes first and stays visible as a rim around the amber one: about 5.9
    // against 3 pixels on a mark of 54.
    p.strokePath(trend, Stroke(QColor(0x14, 0x44, 0x78), b.width() * 0.11));
    p.strokePath(trend, Stroke(kAmber, b.width() * 0.055));
    p.setPen(Qt::NoPen);
    p.setBrush(kAmber);
    p.drawEllipse(At(plot, 1.0, -0.02), b.width() * 0.06, b.width() * 0.06);
}

}  // namespace

// The mark with the product name and, when given, a tagline beneath it.
QImage Brand(QSize size, const QColor& background, double left, double markSide, double titlePixels,
             const QString& tagline) {
    QImage image = Blank(size.width(), size.height(), background);
    QPainter p(&image);
    Smooth(p);
    const double top = (size.height() - markSide) / 2.0;
    DrawMark(p, QRectF(left, top, markSide, markSide));

    const QString name = QStringLiteral("Zentrova");
    const double textLeft = left + markSide + markSide * 0.2;
    // Keeps 6 pixels free at the right: with width 230, left 14 and a mark of 54, text starts at
    // 78.8 and has 145.2 pixels.
    const double textWidth = size.width() - textLeft - 6;
    const QFont title = FittedFont(name, titlePixels, textWidth);
    const QFontMetricsF tm(title);
    // Sized from the title font as fitted, not from titlePixels, so the tagline keeps its
    // proportion to the title.
    QFont tag = FittedFont(tagline, title.pixelSize() * 0.4, textWidth, false);
    const double tagHeight = tagline.isEmpty() ? 0.0 : QFontMetricsF(tag).height();
    // Only part of the descent counts, as the name has no letter reaching below the baseline.
    // Without a tagline the title alone is centred.
    const double block = tm.ascent() + tm.descent() * 0.3 + tagHeight;
    const double baseline = (size.height() - block) / 2.0 + tm.ascent();
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QPointF(textLeft, baseline), name);
    if (!tagline.isEmpty()) {
        p.setFont(tag);
        p.setPen(kTagline);
        p.drawText(QPointF(textLeft + 1, baseline + tm.descent() * 0.3 + QFontMetricsF(tag).ascent() + 2), tagline);
    }
    return image;
}

// The tool palette's background: a dark, slightly lit strip with a recessed
// rail behind the tool buttons and a small heading.
QImage ToolboxBackground() {
    const QSize size(70, 480);
    QImage image = Blank(size.width(), size.height(), QColor(0x40, 0x40, 0x40));
    QPainter p(&image);
    Smooth(p);
    QLinearGradient across(0, 0, size.width(), 0);
    across.setColorAt(0, QColor(0x47, 0x47, 0x47));
    across.setColorAt(0.5, QColor(0x40, 0x40, 0x40));
    across.setColorAt(1, QColor(0x3A, 0x3A, 0x3A));
    p.fillRect(image.rect(), across);
    p.setPen(QColor(0x52, 0x52, 0x52));
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, size.height()));
    p.setPen(QColor(0x2E, 0x2E, 0x2E));
    p.drawLine(QPointF(size.width() - 0.5, 0), QPointF(size.width() - 0.5, size.height()));

    p.setFont(Font(9));
    p.setPen(QColor(0x9A, 0x9A, 0x9A));
    p.drawText(QRectF(0, 8, size.width(), 14), Qt::AlignCenter, QStringLiteral("TOOLS"));
    p.setPen(QPen(kBlue, 2.0));
    p.drawLine(QPointF(size.width() / 2.0 - 10, 23), QPointF(size.width() / 2.0 + 10, 23));

    const QRectF rail(17.5, 28.5, 35, size.height() - 42);
    QLinearGradient well(rail.left(), 0, rail.right(), 0);
    well.setColorAt(0, QColor(0x2A, 0x2A, 0x2A));
    well.setColorAt(1, QColor(0x31, 0x31, 0x31));
    p.setBrush(well);
    p.setPen(QPen(QColor(0x26, 0x26, 0x26), 1.0));
    p.drawRoundedRect(rail, 6, 6);
    p.setPen(QPen(QColor(0x4E, 0x4E, 0x4E), 1.0));
    p.setBrush(Qt::NoBrush);
    // One pixel further out with a radius one larger, so both outlines run parallel round the
    // corners; the empty brush leaves the well visible.
    p.drawRoundedRect(rail.adjusted(-1, -1, 1, 1), 7, 7);
    return image;
}

}  // namespace skins
