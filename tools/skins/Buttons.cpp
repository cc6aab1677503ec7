/*
 * Builds button pictures in layers: a background fill, a face, a glyph or icon, then a caption.
 * FaceFor turns a tone and a look into colours, and the same Face then goes to the face painter
 * and the glyph, so ink and cut-outs suit what lies under them. Rectangular tiles go through
 * PaintTileFace into PaintFace, the round button calls PaintFace directly, and the top bar's
 * button paints its own simpler face. Later layers cover earlier ones, so the order matters.
 */
#include "skins/Buttons.h"

#include <QLinearGradient>

namespace skins {

namespace {

// Paints a button face of any outline: a soft shadow beneath it (none when
// pressed), a light halo when hovered, its gradient and rim; inside it, the
// gloss region lit from above, or, pressed, a shadow falling from the top rim.
void PaintFace(QPainter& p, const QPainterPath& outline, const QPainterPath& gloss, int glossAlpha, const Face& f,
               Look look) {
    p.setPen(Qt::NoPen);
    if (look != Look::Pressed) {
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawPath(outline.translated(0, 1.0));
    }
    // Half of the 3.2 pen falls outside the outline, so 1.6 pixels of halo remain once the body
    // covers the inner half.
    if (look == Look::Hover) p.strokePath(outline, QPen(QColor(255, 255, 255, 45), 3.2));
    const QRectF bounds = outline.boundingRect();
    QLinearGradient body(0, bounds.top(), 0, bounds.bottom());
    body.setColorAt(0, f.top);
    body.setColorAt(1, f.bottom);
    p.setBrush(body);
    p.setPen(QPen(f.rim, 1.0));
    p.drawPath(outline);

    // The clip must end with this block, or it would stay on for the glyph and caption drawn
    // later.
    p.save();
    p.setClipPath(outline);
    // Moved down 1.5 with a 3-pixel pen, the stroke darkens the first 3 pixels under the top edge;
    // at the bottom it falls outside the clip.
    if (look == Look::Pressed) p.strokePath(outline.translated(0, 1.5), QPen(QColor(0, 0, 0, 120), 3.0));
    else if (look != Look::Disabled) PaintGloss(p, gloss, glossAlpha);
    p.restore();
}

// The rounded face of a rectangular button, with a highlight along its top edge.
void PaintTileFace(QPainter& p, const QSize& size, const Face& f, Look look, double radius) {
    const QRectF face = QRectF(0, 0, size.width(), size.height()).adjusted(1.0, 1.0, -1.0, -1.5);
    QPainterPath outline, gloss;
    outline.addRoundedRect(face, radius, radius);
    // A plain rectangle will do for the upper half, since PaintFace clips it to the rounded
    // corners.
    gloss.addRect(QRectF(face.topLeft(), QPointF(face.right(), face.center().y())));
    PaintFace(p, outline, gloss, 40, f, look);
    if (look == Look::Rest || look == Look::Hover) {
        p.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
        p.drawLine(QPointF(face.left() + radius, face.top() + 1.0), QPointF(face.right() - radius, face.top() + 1.0));
    }
}

}  // namespace

QImage RoundButton(const QColor& tone, Look look, const Glyph& glyph) {
    const int size = 32;
    QImage image = Blank(size, size, kPanel);
    QPainter p(&image);
    Smooth(p);
    const Face f = FaceFor(tone, look);
    const QPointF c(size / 2.0, size / 2.0);
    // 16 - 1.8 gives 14.2, which leaves room inside the 32 pixels for the shadow (down to 31.2)
    // and the halo (15.8 from the centre).
    const double r = size / 2.0 - 1.8;
    QPainterPath outline, gloss;
    outline.addEllipse(c, r, r);
    gloss.addEllipse(QRectF(c.x() - r * 0.8, c.y() - r * 0.96, r * 1.6, r * 1.05));
    PaintFace(p, outline, gloss, 80, f, look);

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
        // Without this, the brush left by earlier painting would fill the ring over the icon and
        // name.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()).adjusted(1.8, 1.8, -1.8, -2.3), radius - 1,
                          radius - 1);
    }
    return image;
}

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
        // The gradient above is built around the tone itself, not FaceFor's hover colours, so the
        // hole is reset to match.
        f.hole = tone;
    } else {
        // No face is painted at rest, so its three colours stay unset; cut-outs take the strip's
        // colour to look see-through.
        f = {{}, {}, {}, QColor(0xD2, 0xD2, 0xD2), kStrip};
    }
    glyph(p, QRectF(14, 6, 26, 24), f);
    Caption(p, QRectF(1, 33, 52, 14), caption, highlighted ? QColor(Qt::white) : QColor(0xA6, 0xA6, 0xA6), 10);
    return image;
}

}  // namespace skins
