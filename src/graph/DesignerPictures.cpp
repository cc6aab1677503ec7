/*
 * Supplies the designer's small pictures: two ruler tiles inked pixel by pixel, a palette read
 * from the program's resources, and a round button face painted with QPainter. Each call builds
 * its own image.
 */
#include "graph/DesignerPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace graph::pictures {

namespace {

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void Ink(QImage& image, int x, int y) { image.setPixel(x, y, qRgb(0, 0, 0)); }

}  // namespace

QImage TopRulerTile() {
    QImage tile = WhiteImage(96, 13);
    // Both end columns are inked, so tiles laid side by side meet in a line two pixels wide.
    for (int y = 0; y < 13; ++y) {
        Ink(tile, 0, y);
        Ink(tile, 95, y);
    }
    for (int x = 0; x < 96; ++x) Ink(tile, x, 12);
    for (int y = 7; y < 13; ++y) Ink(tile, 48, y);
    return tile;
}

QImage SideRulerTile() {
    QImage tile = WhiteImage(13, 96);
    for (int x = 0; x < 13; ++x) {
        Ink(tile, x, 0);
        Ink(tile, x, 95);
    }
    for (int y = 0; y < 96; ++y) Ink(tile, 12, y);
    for (int x = 3; x < 13; ++x) Ink(tile, x, 48);
    return tile;
}

QImage ColourPalette() { return QImage(QStringLiteral(":/graph/ColourPalette.jpg")); }

QImage SetButtonFace(int side) {
    QImage face(side, side, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel in from the edge, so the outline, half a pixel either side of the disc, stays
    // inside the image.
    const QRectF disc(1, 1, side - 2, side - 2);
    QLinearGradient shade(disc.topLeft(), disc.bottomLeft());
    shade.setColorAt(0, QColor(0x5B, 0x9B, 0xE0));
    shade.setColorAt(1, QColor(0x2A, 0x64, 0xB0));
    p.setPen(QPen(QColor(0x1C, 0x46, 0x80), 1));
    p.setBrush(shade);
    p.drawEllipse(disc);
    QPainterPath arrow;
    // With a side of 20 the centre is 10: the tip lands at (14.8, 10), the back corners at x 7.2.
    const double c = side / 2.0;
    arrow.moveTo(c - side * 0.14, c - side * 0.22);
    arrow.lineTo(c + side * 0.24, c);
    arrow.lineTo(c - side * 0.14, c + side * 0.22);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return face;
}

}  // namespace graph::pictures
