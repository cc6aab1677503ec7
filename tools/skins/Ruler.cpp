#include "skins/Ruler.h"

#include <QLinearGradient>

namespace skins {

QImage RulerInch() {
    constexpr int width = 96, height = 13, sixteenth = width / 16;
    QImage image = Blank(width, height, QColor(0xF2, 0xF0, 0xE8));
    QPainter p(&image);
    QLinearGradient down(0, 0, 0, height);
    down.setColorAt(0, QColor(0xFA, 0xF9, 0xF4));
    down.setColorAt(1, QColor(0xE2, 0xDF, 0xD4));
    p.fillRect(image.rect(), down);

    // Marks on whole pixels, so they stay sharp.
    const QColor ink(0x4A, 0x4E, 0x55);
    for (int i = 1; i < 16; ++i) {
        const int length = i == 8 ? 7 : i % 4 == 0 ? 5 : i % 2 == 0 ? 4 : 2;
        p.fillRect(i * sixteenth, height - 1 - length, 1, length, ink);
    }
    p.fillRect(0, 0, 1, height, ink);                             // the inch mark
    p.fillRect(0, height - 1, width, 1, ink);                     // the base line
    p.fillRect(1, 0, width - 1, 1, QColor(0xFF, 0xFF, 0xFF));     // a light top edge
    return image;
}

}  // namespace skins
