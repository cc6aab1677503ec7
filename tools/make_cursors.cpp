// Draws the program's cursor files: the Pointer's arrow, the Free Hand pen,
// the Fill Color bucket and the five eraser squares.
//
//   make_cursors <output folder> [<contact sheet .png>]
//
// writes one .cur file per cursor into the folder and, when asked, a sheet
// with every cursor enlarged, its hot spot marked, for review.
#include "platform/picture/CursorFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kSize = 32;

struct Cursor {
    QString name;
    QPoint hotSpot;
    std::function<void(QPainter&)> draw;
};

QImage render(const Cursor& cursor) {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    cursor.draw(painter);
    return image;
}

// The Pointer: a raised arrow, white face, dark outline, a grey side that
// gives it depth, its tip the hot spot.
void drawArrow(QPainter& p) {
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 22);
    arrow.lineTo(6.5, 17);
    arrow.lineTo(10.5, 26);
    arrow.lineTo(14, 24.5);
    arrow.lineTo(10, 16);
    arrow.lineTo(17, 16);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(arrow.translated(2.5, 2.5));
    p.setBrush(QColor(0x9A, 0xA4, 0xB0));
    p.drawPath(arrow.translated(1.2, 1.2));
    QLinearGradient face(1, 1, 14, 24);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(0xDD, 0xE3, 0xEA));
    p.setBrush(face);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arrow);
}

// Free Hand: a red pen leaning right, its nib at the lower left.
void drawPen(QPainter& p) {
    p.translate(1, 30);
    p.rotate(-45);
    p.setPen(QPen(QColor(0x30, 0x10, 0x10), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath nib;
    nib.moveTo(0, 0);
    nib.lineTo(8, -3.5);
    nib.lineTo(8, 3.5);
    nib.closeSubpath();
    p.setBrush(QColor(0xF0, 0xD8, 0xB0));
    p.drawPath(nib);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(QPointF(1.5, 0), 1.2, 1.2);
    p.setBrush(QColor(0xD8, 0x22, 0x22));
    p.drawRoundedRect(QRectF(8, -3.5, 25, 7), 1.5, 1.5);
    p.setBrush(QColor(0x90, 0x10, 0x10));
    p.drawRect(QRectF(29, -3.5, 4, 7));
}

// Fill Color: a tipped bucket pouring, the drop's point the hot spot.
void drawBucket(QPainter& p) {
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.save();
    p.translate(20, 12);
    p.rotate(-125);
    p.setBrush(QColor(0xE8, 0xEC, 0xF0));
    QPainterPath bucket;
    bucket.moveTo(-8, -7);
    bucket.lineTo(8, -7);
    bucket.lineTo(6, 9);
    bucket.lineTo(-6, 9);
    bucket.closeSubpath();
    p.drawPath(bucket);
    p.setBrush(QColor(0x1E, 0x6F, 0xD8));
    p.drawEllipse(QRectF(-8, -9, 16, 4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-7, -16, 14, 14), 0, 180 * 16);
    p.restore();
    QPainterPath drop;
    drop.moveTo(3, 30);
    drop.cubicTo(1, 27, 3, 24, 7, 21);
    drop.cubicTo(9, 25, 8, 28, 3, 30);
    p.setBrush(QColor(0x1E, 0x6F, 0xD8));
    p.drawPath(drop);
}

// An eraser square of `pixels`: the area the eraser whitens, from the hot
// spot at its top-left corner to the right and down.
std::function<void(QPainter&)> eraser(int pixels) {
    return [pixels](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x20));
        p.drawRect(0, 0, pixels, pixels);
        if (pixels > 2) {
            p.setBrush(Qt::white);
            p.drawRect(1, 1, pixels - 2, pixels - 2);
        }
    };
}

std::vector<Cursor> Catalogue() {
    std::vector<Cursor> all = {
        {QStringLiteral("3dwarro"), QPoint(1, 1), drawArrow},
        {QStringLiteral("pen_r"), QPoint(1, 30), drawPen},
        {QStringLiteral("fillc"), QPoint(3, 30), drawBucket},
    };
    const int eraserPixels[] = {4, 6, 12, 24, 32};
    for (int i = 0; i < 5; ++i)
        all.push_back({QStringLiteral("Er%1").arg(i + 1), QPoint(0, 0), eraser(eraserPixels[i])});
    return all;
}

// Every cursor four times its size on a light checker, its hot spot ringed.
QImage ContactSheet(const std::vector<Cursor>& cursors) {
    constexpr int kScale = 4;
    constexpr int kCell = kSize * kScale + 24;
    QImage sheet(kCell * static_cast<int>(cursors.size()), kCell + 20, QImage::Format_RGB32);
    sheet.fill(QColor(0xF4, 0xF4, 0xF4));
    QPainter p(&sheet);
    for (size_t i = 0; i < cursors.size(); ++i) {
        const QPoint at(static_cast<int>(i) * kCell + 12, 12);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if ((x + y) % 2) p.fillRect(at.x() + x * kScale, at.y() + y * kScale, kScale, kScale, QColor(0xDD, 0xDD, 0xDD));
        p.drawImage(QRect(at, QSize(kSize * kScale, kSize * kScale)), render(cursors[i]));
        p.setPen(QColor(0xE0, 0x20, 0xE0));
        p.drawEllipse(at + cursors[i].hotSpot * kScale + QPoint(kScale / 2, kScale / 2), 5, 5);
        p.setPen(Qt::black);
        p.drawText(at.x(), at.y() + kSize * kScale + 18, cursors[i].name + QStringLiteral(".cur"));
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_cursors <output folder> [<contact sheet .png>]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const std::vector<Cursor> cursors = Catalogue();
    for (const Cursor& cursor : cursors) {
        QFile file(folder.filePath(cursor.name + QStringLiteral(".cur")));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(platform::EncodeCursorFile(render(cursor), cursor.hotSpot)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    if (argc > 2 && !ContactSheet(cursors).save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
