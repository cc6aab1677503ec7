// Draws the colour palette the graph designer shows on its colour bar: a
// 155 x 78 grid of swatches (greys from black to white, full colours, deeper
// ones, two tints, shades) above a strip of every hue, saved as the JPEG the
// program carries (src/graph/pictures/ColourPalette.jpg).
//
//   make_palette <output .jpg>
//
// Built only on demand (cmake --build . --target make_palette); the picture
// it writes is committed. It is written at full quality so that the flat
// swatches, black and white among them, come back from the JPEG unchanged.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int kColumns = 15;
constexpr int kCell = 10;

QColor Swatch(int row, int column) {
    const int hue = column * 360 / kColumns;
    switch (row) {
    case 0: return QColor::fromHsv(0, 0, 255 * column / (kColumns - 1));
    case 1: return QColor::fromHsv(hue, 255, 255);
    case 2: return QColor::fromHsv(hue, 255, 190);
    case 3: return QColor::fromHsv(hue, 130, 255);
    case 4: return QColor::fromHsv(hue, 60, 255);
    default: return QColor::fromHsv(hue, 255, 110);
    }
}

QImage DrawPalette() {
    QImage palette(155, 78, QImage::Format_RGB32);
    palette.fill(Qt::white);
    QPainter p(&palette);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < kColumns; ++column)
            p.fillRect(3 + column * kCell, 1 + row * kCell, kCell - 1, kCell - 1, Swatch(row, column));
    for (int x = 0; x < palette.width(); ++x) {
        p.setPen(QColor::fromHsv(x * 359 / (palette.width() - 1), 255, 255));
        p.drawLine(x, 63, x, 77);
    }
    return palette;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_palette <output .jpg>\n");
        return 2;
    }
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "jpg");
    writer.setQuality(100);
    if (!writer.write(DrawPalette())) {
        std::fprintf(stderr, "make_palette: %s\n", qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
