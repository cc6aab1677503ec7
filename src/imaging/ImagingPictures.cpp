/*
 * Paints small pictures with QPainter onto QImages. A cursor name is looked up in a table that
 * gives the kind of drawing and its hot spot; the hand or picker helpers then draw it in 32 x 32
 * coordinates, and a second function wraps the result in a QCursor. The dialog decoration takes a
 * separate path: it is painted from the background up on first use and kept in a static image, the
 * only state held between calls.
 */
#include "imaging/ImagingPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace imaging {

namespace {

constexpr int kCursorSize = 32;

// A finger, a thumb or a knuckle: a capsule from (x, top) down to bottom.
QPainterPath Capsule(double x, double top, double width, double bottom) {
    QPainterPath path;
    // A corner radius of half the width makes both ends full half circles, as long as the shape is
    // at least as tall as it is wide.
    path.addRoundedRect(QRectF(x, top, width, bottom - top), width / 2, width / 2);
    return path;
}

QPainterPath OpenHand() {
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8.5, 13.5, 15, 14), 5, 5);
    // Four fingers spread a little, the middle ones longest.
    const std::array<std::array<double, 2>, 4> fingers{{{8.5, 7.5}, {12.2, 4}, {15.9, 3.5}, {19.6, 6.5}}};
    // The fingers reach down to 18, well below the palm's top at 13.5, so that united() melts them
    // into one outline without a seam.
    for (const auto& f : fingers) hand = hand.united(Capsule(f[0], f[1], 3.7, 18));
    QPainterPath thumb = Capsule(0, 0, 3.7, 10);
    // Points are rotated first and then moved, so the thumb turns about its own top left corner.
    // The negative angle swings its lower end to the right: (0, 10) lands near (10.4, 20.1),
    // inside the palm, where the union joins it.
    thumb = QTransform().translate(4.2, 12.2).rotate(-38).map(thumb);
    return hand.united(thumb);
}

QPainterPath ClosedHand() {
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8.5, 12.5, 15, 14), 5, 5);
    // The curled fingers show as four knuckles along the top.
    for (int i = 0; i < 4; ++i) hand = hand.united(Capsule(8.5 + 3.7 * i, 9.5, 3.7, 16));
    QPainterPath thumb = Capsule(0, 0, 3.7, 7);
    // Here (0, 7) lands near (12.3, 17.5), again inside the palm. Changing the length, angle or
    // offset alone can detach the thumb.
    thumb = QTransform().translate(6.2, 14).rotate(-60).map(thumb);
    return hand.united(thumb);
}

// The finger lines that tell the fingers of a hand apart.
void FingerLines(QPainter& p, double top, double bottom) {
    // The union has removed the inner edges, so they are drawn again at x = 12.2, 15.9 and 19.6,
    // the left sides of the second to fourth fingers. Both hands use the same 3.7 spacing and must
    // keep it for the lines to fit.
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(8.5 + 3.7 * i, top), QPointF(8.5 + 3.7 * i, bottom));
}

void DrawHand(QPainter& p, bool open) {
    const QPainterPath hand = open ? OpenHand() : ClosedHand();
    p.setPen(QPen(Qt::black, 1.1));
    p.setBrush(Qt::white);
    // The filled outline has to come before the finger lines, since its white brush would cover
    // them.
    p.drawPath(hand);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
    if (open)
        FingerLines(p, 14, 17);
    else
        FingerLines(p, 11.5, 14.5);
}

// An eyedropper lying from its tip at the lower left up to its bulb.
void DrawPicker(QPainter& p) {
    p.translate(2.5, 29.5);
    // From here x runs along the tool, up and to the right from the tip, and y across it. The
    // transform is not restored, so whatever the caller painted afterwards would be turned too.
    p.rotate(-45);
    QPainterPath tube;
    tube.moveTo(0, 0);
    tube.lineTo(4, -2.2);
    tube.lineTo(22, -2.2);
    tube.lineTo(22, 2.2);
    tube.lineTo(4, 2.2);
    tube.closeSubpath();
    p.setPen(QPen(Qt::black, 1.1));
    p.setBrush(Qt::white);
    p.drawPath(tube);
    // The paint drawn up into the tube.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x6F, 0xD0));
    // Narrower than the tube (2.8 against 4.4) and drawn without a pen, so that the tube's outline
    // stays visible around it.
    p.drawRect(QRectF(4.5, -1.4, 8, 2.8));
    p.setPen(QPen(Qt::black, 1.1));
    p.setBrush(QColor(0x50, 0x50, 0x50));
    // Starts at 21 to cover the tube's end at 22; the bulb in turn starts at 24.5 and covers the
    // collar's end at 25. The drawing order hides both joints.
    p.drawRoundedRect(QRectF(21, -4.2, 4, 8.4), 1, 1);   // the collar
    p.drawEllipse(QRectF(24.5, -3.6, 8, 7.2));           // the bulb
}

}  // namespace

QImage CursorPicture(const QString& name, QPoint* hotSpot) {
    enum class Kind { HandOver, HandCatch, PickColour };
    struct Entry {
        const char* name;
        Kind kind;
        QPoint hot;
    };
    // The hands act at the centre of the picture. The picker's (2, 29) is the pixel whose centre,
    // (2.5, 29.5), is where DrawPicker puts the tip, so the two must change together.
    static constexpr Entry kCursors[] = {{"CURSOR_HANDOVER", Kind::HandOver, {16, 16}},
                                         {"CURSOR_HANDCATCH", Kind::HandCatch, {16, 16}},
                                         {"CURSOR_PICKCOLOR", Kind::PickColour, {2, 29}}};
    const Entry* entry = nullptr;
    for (const Entry& e : kCursors)
        if (name == QLatin1String(e.name)) entry = &e;
    // An unknown name leaves before hotSpot is written, so the caller's point keeps its value. The
    // comparison is case sensitive.
    if (!entry) return QImage();
    QImage image(kCursorSize, kCursorSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the drawings cover only part of it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (entry->kind == Kind::PickColour)
        DrawPicker(p);
    else
        DrawHand(p, entry->kind == Kind::HandOver);
    p.end();
    if (hotSpot) *hotSpot = entry->hot;
    return image;
}

// Tells an unknown name by the null image. QPixmap and QCursor need a running QGuiApplication.
std::optional<QCursor> LoadResCursor(const QString& name) {
    QPoint hot;
    const QImage picture = CursorPicture(name, &hot);
    if (picture.isNull()) return std::nullopt;
    return QCursor(QPixmap::fromImage(picture), hot.x(), hot.y());
}

namespace {

QImage DrawDialogDecoration() {
    constexpr int kWidth = 93;
    constexpr int kHeight = 230;
    // Needs no clearing, as the gradient below covers every pixel.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient card(0, 0, 0, kHeight);
    card.setColorAt(0, QColor(0x22, 0x22, 0x22));
    card.setColorAt(1, QColor(0x17, 0x17, 0x17));
    p.fillRect(image.rect(), card);
    p.setPen(QPen(QColor(0x2E, 0x2E, 0x2E), 1));
    // The half pixel offset puts the one pixel pen on pixel centres, so the border fills the
    // outermost rows and columns sharply despite antialiasing.
    p.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));

    // A framed landscape: the page that becomes a picture.
    const QRectF frame(19.5, 18.5, 54, 42);
    p.setPen(QPen(QColor(0xCF, 0xCF, 0xCF), 1.5));
    p.setBrush(QColor(0x2A, 0x33, 0x3D));
    p.drawRoundedRect(frame, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0xB4, 0x4C));
    p.drawEllipse(QPointF(58, 31), 5, 5);
    QPainterPath far;
    far.moveTo(21, 58);
    far.lineTo(36, 38);
    far.lineTo(47, 50);
    far.lineTo(55, 43);
    far.lineTo(72, 58);
    far.closeSubpath();
    p.setBrush(QColor(0x2F, 0x8F, 0x88));
    p.drawPath(far);
    QPainterPath near;
    near.moveTo(21, 59);
    near.lineTo(30, 50);
    near.lineTo(40, 59);
    near.closeSubpath();
    p.setBrush(QColor(0x4F, 0xB8, 0xA6));
    p.drawPath(near);

    // Text is drawn with the pen, which was switched off for the hills; without a new one the
    // caption would not appear.
    p.setPen(QColor(0x9A, 0x9A, 0x9A));
    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(9);
    p.setFont(caption);
    p.drawText(QRectF(0, 66, kWidth, 14), Qt::AlignCenter, QStringLiteral("Save as image"));

    // The five file types, each a chip with its own colour mark.
    struct Chip {
        const char* text;
        QColor mark;
    };
    const std::array<Chip, 5> chips{{{"BMP", QColor(0x5B, 0x8D, 0xEF)},
                                     {"GIF", QColor(0xB0, 0x7C, 0xE8)},
                                     {"JPG", QColor(0xF0, 0xB4, 0x4C)},
                                     {"PNG", QColor(0x4F, 0xB8, 0xA6)},
                                     {"TIF", QColor(0xE0, 0x6C, 0x6C)}}};
    QFont label(QStringLiteral("DejaVu Sans"));
    label.setPixelSize(9);
    label.setBold(true);
    p.setFont(label);
    for (size_t i = 0; i < chips.size(); ++i) {
        // Chips are 17 high and 24 apart: the first starts at 92.5, the fifth at 188.5 and ends at
        // 205.5, above the closing line at 216.5. A sixth would run across that line.
        const QRectF chip(19.5, 92.5 + 24.0 * static_cast<double>(i), 54, 17);
        p.setPen(QPen(QColor(0x3A, 0x3A, 0x3A), 1));
        p.setBrush(QColor(0x26, 0x26, 0x26));
        p.drawRoundedRect(chip, 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(chips[i].mark);
        p.drawEllipse(QPointF(chip.left() + 9, chip.center().y()), 3, 3);
        p.setPen(QColor(0xD8, 0xD8, 0xD8));
        // The text starts 16 in from the chip's left side, clear of the mark, which ends at 12.
        p.drawText(chip.adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(chips[i].text));
    }
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
    p.drawLine(QPointF(19.5, 216.5), QPointF(73.5, 216.5));
    p.end();
    return image;
}

}  // namespace

// The returned QImage shares its pixels with the static one until a caller paints on it, which
// detaches the caller's copy and leaves the kept picture unchanged.
QImage DialogDecoration() {
    // The same picture every time: drawn once, not each time a save dialog
    // is made.
    static const QImage decoration = DrawDialogDecoration();
    return decoration;
}

}  // namespace imaging
