/*
 * Makes the two synthetic test pages with Qt, a drawn chart and a noisy colour page, and moves
 * pixels between QImage and the bitmap class under test. PhotoBitmap and ChartBitmap build their
 * page on the first call through Kept, which paints it and passes it to LoadInto; later calls
 * return the same object. Those references are shared and writable, so code that alters pixels
 * should first take its own copy with CopyPixels. ToImage goes the other way, for saving or
 * viewing a result.
 */
#include "PageMaker.h"

#include "platform/gdi/Bitmap.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstring>
#include <random>

namespace bench {

QImage ChartPage(int width, int height) {
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    // Offsets and font sizes are given for a page 2480 pixels wide and scaled by the width,
    // vertical ones too; only the plot's height follows the page height. A width of 1240 gives s =
    // 0.5 and a 45-pixel title.
    const double s = width / 2480.0;
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(static_cast<int>(90 * s));
    p.setFont(title);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 150 * s, width, 150 * s), Qt::AlignCenter, QStringLiteral("Quarterly Sales by Region"));

    const QRectF plot(300 * s, 450 * s, width - 600 * s, height * 0.45);
    p.fillRect(plot, QColor(245, 245, 250));
    p.setPen(QPen(QColor(190, 190, 200), 3 * s));
    for (int i = 0; i <= 10; ++i) {
        const double y = plot.bottom() - plot.height() * i / 10.0;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    const QColor colours[] = {QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44), QColor(214, 39, 40)};
    const double values[6][4] = {{62, 45, 30, 80}, {70, 52, 41, 75}, {55, 60, 48, 66},
                                 {81, 58, 52, 90}, {77, 65, 61, 84}, {90, 72, 70, 95}};
    const double group = plot.width() / 6;
    for (int g = 0; g < 6; ++g)
        for (int k = 0; k < 4; ++k) {
            // Values are percentages of the plot height, and y grows downwards, so a bar starts at
            // bottom - h. On the default page the plot is 1578.6 high and the value 62 gives a bar
            // of about 979 pixels.
            const double h = plot.height() * values[g][k] / 100;
            // Four bars, each a fifth of the group wide, cover 0.1 to 0.9 of it, which leaves a
            // tenth free at either side.
            p.fillRect(QRectF(plot.left() + g * group + group * (0.1 + 0.2 * k), plot.bottom() - h, group / 5, h), colours[k]);
        }
    p.setPen(QPen(QColor(80, 80, 80), 8 * s));
    QPainterPath line;
    for (int g = 0; g < 6; ++g) {
        // Dividing by 200 takes the mean and the percentage in one step: (62 + 80) / 200 puts the
        // first point at 0.71 of the plot height, over the middle of its group.
        const QPointF pt(plot.left() + (g + 0.5) * group, plot.bottom() - plot.height() * (values[g][0] + values[g][3]) / 200);
        g == 0 ? line.moveTo(pt) : line.lineTo(pt);
    }
    p.drawPath(line);
    QFont text(QStringLiteral("DejaVu Sans"));
    text.setPixelSize(static_cast<int>(45 * s));
    p.setFont(text);
    p.setPen(Qt::black);
    for (int k = 0; k < 4; ++k) {
        const QRectF box(400 * s + k * 450 * s, plot.bottom() + 120 * s, 60 * s, 60 * s);
        p.fillRect(box, colours[k]);
        // The label starts 90 units right of its box and is 360 wide, so it ends just where the
        // next box begins, 450 units on.
        p.drawText(box.translated(90 * s, 0).adjusted(0, 0, 300 * s, 0), Qt::AlignVCenter,
                   QStringLiteral("Region %1").arg(k + 1));
    }
    for (int i = 0; i < 12; ++i)
        p.drawText(QPointF(300 * s, plot.bottom() + 400 * s + i * 70 * s),
                   QStringLiteral("Note %1: figures are in thousands; the line shows the mean of the first and last region.").arg(i + 1));
    return page;
}

QImage PhotoPage(int width, int height) {
    QImage page(width, height, QImage::Format_RGB32);
    // The fixed seed repeats the same draws in every run, so timings and quality figures compare
    // like with like. The blobs below continue this sequence, so another page size changes them
    // too.
    std::mt19937 gen(1234);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
            const double r = 128 + 110 * std::sin(6.0 * u + 2.0 * v) * std::cos(3.0 * v);
            const double g = 128 + 100 * std::sin(4.0 * v - 3.0 * u + 1.0);
            const double b = 120 + 90 * std::cos(5.0 * u * v + 2.0 * u);
            // One draw from -8 to 8 is shared by the three channels, so it varies brightness
            // rather than hue. The waves stay within 18 to 238, so the clamp only comes into play
            // if their amplitudes are raised.
            const int noise = static_cast<int>(gen() % 17) - 8;
            auto clamp = [](double c) { return static_cast<int>(std::fmax(0, std::fmin(255, c))); };
            row[x] = qRgb(clamp(r + noise), clamp(g + noise), clamp(b + noise));
        }
    }
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        // The radius is 100 to 499 pixels whatever the page size. The gradient ends fully
        // transparent, so filling the whole page changes only the pixels inside the circle.
        QRadialGradient blob(QPointF(gen() % width, gen() % height), 100 + gen() % 400);
        blob.setColorAt(0, QColor(gen() % 256, gen() % 256, gen() % 256, 160));
        blob.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(page.rect(), blob);
    }
    return page;
}

void LoadInto(imaging::cDIB& dib, const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    dib.Create(rgb.width(), rgb.height());
    // The bitmap keeps its bottom row first, so image row 0 goes to bitmap row height - 1. Copying
    // whole rows works because both sides use four bytes a pixel, blue first in memory.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(dib.lpBits() + dib.BytesPerScanLine() * (rgb.height() - 1 - y), rgb.constScanLine(y),
                    static_cast<size_t>(dib.BytesPerScanLine()));
}

QImage ToImage(imaging::cDIB& dib) {
    QImage image(dib.Width(), dib.Height(), QImage::Format_RGB32);
    for (int y = 0; y < dib.Height(); ++y)
        std::memcpy(image.scanLine(y), dib.lpBits() + dib.BytesPerScanLine() * (dib.Height() - 1 - y),
                    static_cast<size_t>(dib.BytesPerScanLine()));
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Format_RGB32 expects 0xFF in the top byte, so it is set here whatever the bitmap held
        // there.
        for (int x = 0; x < image.width(); ++x) row[x] |= 0xFF000000u;
    }
    return image;
}

namespace {
// A page made once and kept for the whole run.
imaging::cDIB& Kept(QImage (*make)(int, int)) {
    // Never deleted: the returned reference stays valid until the process ends, even during the
    // teardown of static objects.
    auto* dib = new imaging::cDIB;
    LoadInto(*dib, make(kPageWidth, kPageHeight));
    return *dib;
}
}  // namespace

imaging::cDIB& PhotoBitmap() {
    static imaging::cDIB& page = Kept(PhotoPage);
    return page;
}

// The first call draws text, so a QGuiApplication must already exist by then.
imaging::cDIB& ChartBitmap() {
    static imaging::cDIB& page = Kept(ChartPage);
    return page;
}

void CopyPixels(imaging::cDIB& to, imaging::cDIB& from) {
    // A target that already has the right size keeps its memory, so repeated copies in a benchmark
    // loop do not allocate again. A new, empty bitmap is created here.
    if (to.Width() != from.Width() || to.Height() != from.Height() || !to.hDIB())
        to.Create(from.Width(), from.Height());
    std::memcpy(to.lpBits(), from.lpBits(), static_cast<size_t>(from.Size()));
}

}  // namespace bench
