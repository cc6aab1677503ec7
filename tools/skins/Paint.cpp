/*
 * Holds the colour, geometry, text and image helpers the pictures are built from. At is the base
 * of the fraction geometry: Part and Polygon both resolve their points through it. Text runs from
 * Caption through FittedFont to Font. A picture starts with Blank, then a painter on it, then
 * Smooth, since the hints belong to that painter.
 */
#include "skins/Paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <algorithm>
#include <cmath>

namespace skins {

// Alpha is dropped, and t belongs in 0 to 1, where 0 gives a and 1 gives b.
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

Face FaceFor(const QColor& tone, Look look) {
    Face face;
    switch (look) {
    case Look::Rest:
        face = {tone.lighter(118), tone.darker(118), tone.darker(175), QColor(Qt::white), {}};
        break;
    case Look::Hover:
        face = {tone.lighter(145), tone.lighter(110), tone.darker(135), QColor(Qt::white), {}};
        break;
    case Look::Pressed:
        // Darker above than below, the reverse of the raised looks, so the face seems sunken.
        face = {tone.darker(165), tone.darker(125), tone.darker(200), QColor(0xE6, 0xE6, 0xE6), {}};
        break;
    case Look::Disabled:
        face = {QColor(0x5E, 0x5E, 0x5E), QColor(0x4C, 0x4C, 0x4C), QColor(0x42, 0x42, 0x42), QColor(0x96, 0x96, 0x96),
                {}, true};
        break;
    }
    // Done after the switch because it needs the look's own gradient: the disabled 0x5E and 0x4C
    // give 0x55.
    face.hole = Mix(face.top, face.bottom, 0.5);
    return face;
}

QPointF At(const QRectF& box, double x, double y) {
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

QRectF Part(const QRectF& box, double x0, double y0, double x1, double y1) {
    return QRectF(At(box, x0, y0), At(box, x1, y1));
}

QPen Stroke(const QColor& colour, double width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPainterPath Polygon(const QRectF& box, std::initializer_list<QPointF> fractions) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& f : fractions) {
        const QPointF p = At(box, f.x(), f.y());
        if (first) path.moveTo(p); else path.lineTo(p);
        first = false;
    }
    path.closeSubpath();
    return path;
}

QFont Font(double pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // QFont takes whole pixel sizes above zero, so 0.3 becomes 1 rather than 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont FittedFont(const QString& text, double pixels, double width, bool bold) {
    QFont font = Font(pixels, bold);
    // Shrinks a pixel at a time but stops at 6, so very long text can still be wider than asked.
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void Caption(QPainter& p, const QRectF& box, const QString& text, const QColor& colour, double pixels) {
    p.setFont(FittedFont(text, pixels, box.width()));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

void PaintGloss(QPainter& p, const QPainterPath& region, int alpha) {
    const QRectF area = region.boundingRect();
    QLinearGradient light(0, area.top(), 0, area.bottom());
    light.setColorAt(0, QColor(255, 255, 255, alpha));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(region, light);
}

QImage Blank(int width, int height, const QColor& background) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so the fill can't be skipped.
    image.fill(background);
    return image;
}

void Smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

}  // namespace skins
