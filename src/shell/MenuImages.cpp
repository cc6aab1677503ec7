/*
 * Draws the menu pictures in code, so no image files are needed, and splits the captions that name
 * them. SplitExtenderCaption yields the image key, and MenuImage matches that key to a drawing
 * routine. Each routine hands its painting steps to drawn, which supplies the canvas and turns the
 * result into an icon. No icon is cached here: every call with a known key paints anew.
 */
#include "shell/MenuImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace shell {

namespace {

constexpr int kSize = 32;  // drawn large, shown at menu size: crisp on any scale

QIcon drawn(const std::function<void(QPainter&)>& draw) {
    // A new pixmap has undefined contents, so it is cleared to transparent before anything is
    // painted.
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pixmap);
}

void disc(QPainter& p, const QColor& colour, const QString& glyph) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    // The circle was filled without an outline; text is drawn with the pen, so a pen has to be set
    // again before the glyph.
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    // The size is in pixels, not points, so the glyph keeps its proportion to the 28-pixel circle
    // whatever the screen's resolution.
    f.setPixelSize(20);
    p.setFont(f);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, glyph);
}

QIcon saveImage() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(0x1f, 0x4e, 0x79), 2));
        p.setBrush(QColor(0x2e, 0x75, 0xb6));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(9, 5, 14, 9));
        p.setBrush(QColor(0xd9, 0xe2, 0xf3));
        p.drawRect(QRectF(8, 18, 16, 9));
    });
}

QIcon printImage() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(0x7f, 0x8c, 0x8d));
        // Painting order gives the depth: the body starts at y = 12 and covers the foot of the
        // sheet above, which ends at 13, and the lower sheet is then painted over the body.
        p.drawRoundedRect(QRectF(3, 12, 26, 12), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 20, 14, 9));
        p.setBrush(QColor(0x2e, 0xcc, 0x71));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(23, 15, 3, 3));
    });
}

QIcon previewImage() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 2, 18, 24));
        p.setPen(QPen(QColor(0x2e, 0x75, 0xb6), 3));
        // An alpha of 200 out of 255 lets the page show faintly through the lens.
        p.setBrush(QColor(0xd9, 0xe2, 0xf3, 200));
        p.drawEllipse(QRectF(12, 12, 12, 12));
        // The circle's centre is (18, 18) and its radius 6, so its lower right edge is near (22.2,
        // 22.2), where the handle starts.
        p.drawLine(QPointF(22, 22), QPointF(29, 29));
    });
}

QIcon exitImage() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
        p.setBrush(QColor(0xec, 0xf0, 0xf1));
        p.drawRect(QRectF(4, 3, 14, 26));
        p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(13, 16), QPointF(28, 16));
        p.drawLine(QPointF(23, 11), QPointF(28, 16));
        p.drawLine(QPointF(23, 21), QPointF(28, 16));
    });
}

QIcon chartImage() {
    return drawn([](QPainter& p) {
        p.setPen(Qt::NoPen);
        const QColor colours[] = {QColor(0x2e, 0x75, 0xb6), QColor(0xf3, 0x9c, 0x12), QColor(0x27, 0xae, 0x60)};
        const int heights[] = {12, 20, 26};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colours[i]);
            // Bars stand on y = 30, and y grows downwards, so the top is 30 less the height: the
            // first, 12 high, starts at 18. A step of 9 and a width of 7 leave gaps of 2.
            p.drawRect(QRectF(4 + i * 9, 30 - heights[i], 7, heights[i]));
        }
    });
}

}  // namespace

// Keys are compared exactly, upper and lower case included.
QIcon MenuImage(const QString& key) {
    if (key == QLatin1String("s_Key1")) return saveImage();
    if (key == QLatin1String("s_Key2")) return printImage();
    if (key == QLatin1String("s_Key3")) return drawn([](QPainter& p) { disc(p, QColor(0x2e, 0x75, 0xb6), "?"); });
    if (key == QLatin1String("s_Key4")) return drawn([](QPainter& p) { disc(p, QColor(0x27, 0xae, 0x60), "i"); });
    if (key == QLatin1String("s_Key5")) return chartImage();
    if (key == QLatin1String("s_Key6")) return exitImage();
    if (key == QLatin1String("s_Key7")) return drawn([](QPainter& p) { disc(p, QColor(0xf3, 0x9c, 0x12), "!"); });
    if (key == QLatin1String("s_Key8")) return previewImage();
    if (key == QLatin1String("lt")) return drawn([](QPainter& p) { disc(p, QColor(0x7f, 0x8c, 0x8d), "\u2022"); });
    return QIcon();
}

ExtenderCaption SplitExtenderCaption(const QString& caption) {
    // The first "|#" divides the caption: "Save|#s_Key1" has it at 4, so the text is the first 4
    // characters and the key starts at 6. A caption ending in "|#" gets an empty key.
    const qsizetype at = caption.indexOf(QStringLiteral("|#"));
    if (at < 0) return {caption, QString()};
    return {caption.left(at), caption.mid(at + 2)};
}

}  // namespace shell
