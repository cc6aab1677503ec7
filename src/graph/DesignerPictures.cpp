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

QImage ColourPalette() {
    constexpr int kColumns = 15;
    constexpr int kCell = 10;
    QImage palette = WhiteImage(155, 78);
    QPainter p(&palette);
    // Rows of swatches: greys, full colours, deeper ones, two tints, shades.
    const auto swatch = [](int row, int column) -> QColor {
        const int hue = column * 360 / kColumns;
        switch (row) {
        case 0: return QColor::fromHsv(0, 0, 255 * column / (kColumns - 1));
        case 1: return QColor::fromHsv(hue, 255, 255);
        case 2: return QColor::fromHsv(hue, 255, 190);
        case 3: return QColor::fromHsv(hue, 130, 255);
        case 4: return QColor::fromHsv(hue, 60, 255);
        default: return QColor::fromHsv(hue, 255, 110);
        }
    };
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < kColumns; ++column)
            p.fillRect(3 + column * kCell, 1 + row * kCell, kCell - 1, kCell - 1, swatch(row, column));
    for (int x = 0; x < palette.width(); ++x) {
        p.setPen(QColor::fromHsv(x * 359 / (palette.width() - 1), 255, 255));
        p.drawLine(x, 63, x, 77);
    }
    return palette;
}

QImage SetButtonFace(int side) {
    QImage face(side, side, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1, 1, side - 2, side - 2);
    QLinearGradient shade(disc.topLeft(), disc.bottomLeft());
    shade.setColorAt(0, QColor(0x5B, 0x9B, 0xE0));
    shade.setColorAt(1, QColor(0x2A, 0x64, 0xB0));
    p.setPen(QPen(QColor(0x1C, 0x46, 0x80), 1));
    p.setBrush(shade);
    p.drawEllipse(disc);
    QPainterPath arrow;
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
