#include "canvas/PalettePicture.h"

#include <QPainter>

namespace canvas {

namespace {

constexpr int kWidth = 201;
constexpr int kHeight = 113;
constexpr int kColumns = 16;
constexpr int kPitch = 12;  // a swatch of 11 and a gap of 1
constexpr int kLeft = 4;
constexpr int kTop = 3;
const QColor kGap(0x30, 0x30, 0x30);

QColor swatch(int row, int column) {
    const double hue = column / static_cast<double>(kColumns);
    switch (row) {
    case 0: {
        // White to black, then red, yellow, green, cyan, blue, magenta,
        // orange and violet.
        if (column < 8) {
            const int grey = 255 - column * 255 / 7;
            return QColor(grey, grey, grey);
        }
        static const QColor pure[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta,
                                      QColor(0xFF, 0x80, 0x00), QColor(0x80, 0x00, 0xFF)};
        return pure[column - 8];
    }
    case 1: return QColor::fromHslF(hue, 1.0, 0.85);
    case 2: return QColor::fromHslF(hue, 0.9, 0.65);
    case 3: return QColor::fromHslF(hue, 1.0, 0.5);
    case 4: return QColor::fromHslF(hue, 1.0, 0.3);
    default:
        // Browns, from sand to dark earth.
        return QColor::fromHslF(0.06 + 0.05 * (column % 4) / 3.0, 0.55 - 0.02 * column, 0.8 - 0.04 * column);
    }
}

}  // namespace

QImage SwatchPalettePicture() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kGap);
    QPainter p(&image);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < kColumns; ++column)
            p.fillRect(kLeft + column * kPitch, kTop + row * kPitch, kPitch - 1, kPitch - 1, swatch(row, column));
    // The strip: every hue across, then a grey ramp from black to white.
    const int stripTop = kTop + 6 * kPitch + 3;
    const int stripWidth = kColumns * kPitch - 1;
    for (int x = 0; x < stripWidth; ++x) {
        const double t = x / static_cast<double>(stripWidth - 1);
        p.fillRect(kLeft + x, stripTop, 1, 20, QColor::fromHsvF(t * 0.999, 1.0, 1.0));
        const int grey = static_cast<int>(t * 255 + 0.5);
        p.fillRect(kLeft + x, stripTop + 21, 1, 10, QColor(grey, grey, grey));
    }
    return image;
}

}  // namespace canvas
