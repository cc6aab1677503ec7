#include "skins/Buttons.h"

#include <QLinearGradient>

namespace skins {

namespace {

// The rounded face of a rectangular button, with its gradient, rim and gloss.
void PaintTileFace(QPainter& p, const QSize& size, const Face& f, Look look, double radius) {
    const QRectF face = QRectF(0, 0, size.width(), size.height()).adjusted(1.0, 1.0, -1.0, -1.5);
    p.setPen(Qt::NoPen);
    if (look != Look::Pressed) {
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawRoundedRect(face.translated(0, 1.0), radius, radius);
    }
    QLinearGradient body(0, face.top(), 0, face.bottom());
    body.setColorAt(0, f.top);
    body.setColorAt(1, f.bottom);
    p.setBrush(body);
    p.setPen(QPen(f.rim, 1.0));
    p.drawRoundedRect(face, radius, radius);

    QPainterPath inside;
    inside.addRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    p.save();
    p.setClipPath(inside);
    p.setBrush(Qt::NoBrush);
    if (look == Look::Pressed) {
        p.setPen(QPen(QColor(0, 0, 0, 120), 3.0));
        p.drawRoundedRect(face.adjusted(-1, 0.5, 1, 3), radius, radius);
    } else if (look != Look::Disabled) {
        p.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
        p.drawLine(QPointF(face.left() + radius, face.top() + 1.0), QPointF(face.right() - radius, face.top() + 1.0));
        QLinearGradient gloss(0, face.top(), 0, face.center().y());
        gloss.setColorAt(0, QColor(255, 255, 255, 40));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        p.drawRect(QRectF(face.topLeft(), QPointF(face.right(), face.center().y())));
    }
    p.restore();
}

}  // namespace

// A round, softly shaded button on the panel colour.
QImage RoundButton(const QColor& tone, Look look, const Glyph& glyph) {
    const int size = 32;
    QImage image = Blank(size, size, kPanel);
    QPainter p(&image);
    Smooth(p);
    const Face f = FaceFor(tone, look);
    const QPointF c(size / 2.0, size / 2.0);
    const double r = size / 2.0 - 1.8;

    p.setPen(Qt::NoPen);
    if (look != Look::Pressed) {
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawEllipse(c + QPointF(0, 1.0), r + 0.6, r + 0.6);
    }
    if (look == Look::Hover) {
        p.setBrush(QColor(255, 255, 255, 45));
        p.drawEllipse(c, r + 1.6, r + 1.6);
    }
    QLinearGradient body(0, c.y() - r, 0, c.y() + r);
    body.setColorAt(0, f.top);
    body.setColorAt(1, f.bottom);
    p.setBrush(body);
    p.setPen(QPen(f.rim, 1.0));
    p.drawEllipse(c, r, r);

    QPainterPath disc;
    disc.addEllipse(c, r - 0.5, r - 0.5);
    p.save();
    p.setClipPath(disc);
    if (look == Look::Pressed) {
        // Inset: a shadow falls from the top rim.
        p.setPen(QPen(QColor(0, 0, 0, 120), 3.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c + QPointF(0, 1.5), r + 0.5, r + 0.5);
    } else if (look != Look::Disabled) {
        QLinearGradient gloss(0, c.y() - r, 0, c.y());
        gloss.setColorAt(0, QColor(255, 255, 255, 80));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        p.drawEllipse(QRectF(c.x() - r * 0.8, c.y() - r * 0.96, r * 1.6, r * 1.05));
    }
    p.restore();

    const double side = size * 0.56;
    QRectF box(c.x() - side / 2, c.y() - side / 2, side, side);
    if (look == Look::Pressed) box.translate(0.6, 0.8);
    glyph(p, box, f);
    return image;
}

QImage TileButton(const TileLayout& layout, const QColor& tone, Look look, const Glyph& glyph, const QString& caption) {
    QImage image = Blank(layout.size.width(), layout.size.height(), kPanel);
    QPainter p(&image);
    Smooth(p);
    const Face f = FaceFor(tone, look);
    PaintTileFace(p, layout.size, f, look, layout.radius);
    const QPointF shift = look == Look::Pressed ? QPointF(0.6, 0.8) : QPointF();
    glyph(p, layout.glyph.translated(shift), f);
    Caption(p, layout.caption.translated(shift), caption, f.ink, layout.captionPixels);
    return image;
}

// A data-source tile: a dark card with a coloured icon and its name.
QImage SourceTile(Look look, const Icon& icon, const QString& name) {
    const QSize size(81, 77);
    QImage image = Blank(size.width(), size.height(), kPanel);
    QPainter p(&image);
    Smooth(p);
    const Face f = FaceFor(kCard, look);
    const double radius = 8;
    PaintTileFace(p, size, f, look, radius);
    const QPointF shift = look == Look::Pressed ? QPointF(0.6, 0.8) : QPointF();
    icon(p, QRectF(19.5, 7, 42, 40).translated(shift));
    Caption(p, QRectF(3, 51, 75, 18).translated(shift), name, f.ink, 12);
    if (look == Look::Pressed) {
        // The chosen source is ringed in the accent colour.
        p.setPen(QPen(kBlue.lighter(115), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()).adjusted(1.8, 1.8, -1.8, -2.3), radius - 1,
                          radius - 1);
    }
    return image;
}

// One button of the start screen's top bar on the black strip: line art at
// rest, a lit rounded face when highlighted.
QImage TopButton(bool highlighted, const QColor& tone, const Glyph& glyph, const QString& caption) {
    const QSize size(54, 52);
    QImage image = Blank(size.width(), size.height(), kStrip);
    QPainter p(&image);
    Smooth(p);
    Face f;
    if (highlighted) {
        f = FaceFor(tone, Look::Hover);
        QLinearGradient body(0, 1, 0, size.height() - 1);
        body.setColorAt(0, tone.lighter(125));
        body.setColorAt(1, tone.darker(120));
        p.setBrush(body);
        p.setPen(QPen(tone.lighter(150), 1.0));
        p.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 8, 8);
        f.hole = tone;
    } else {
        f = {{}, {}, {}, QColor(0xD2, 0xD2, 0xD2), kStrip};
    }
    glyph(p, QRectF(14, 6, 26, 24), f);
    Caption(p, QRectF(1, 33, 52, 14), caption, highlighted ? QColor(Qt::white) : QColor(0xA6, 0xA6, 0xA6), 10);
    return image;
}

}  // namespace skins
