/*
 * Draws the synthetic page that the export and repaint benchmarks work on and hands it over as an
 * image or a bitmap. PixelsOf fixes the size that both the drawing and the label use, so the two
 * agree. PagePicture scales its lengths by the page's width, and LoadPage passes that image
 * through a platform picture into the caller's bitmap.
 */
#include "ExportPages.h"

#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "platform/gdi/Picture.h"

#include <QPainter>

namespace bench_export {

QSize PixelsOf(PageSize page) { return page == kLargest ? QSize(2207, 2591) : QSize(768, 1152); }

// Any argument but kLargest falls back to the A4 page.
PageSize PageOf(int64_t argument) { return argument == kLargest ? kLargest : kA4; }

std::string PageLabel(PageSize page) {
    const QSize s = PixelsOf(page);
    return std::to_string(s.width()) + " x " + std::to_string(s.height()) + " px";
}

QImage PagePicture(PageSize page) {
    const QSize size = PixelsOf(page);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = size.width() / 100.0;  // one hundredth of the page's width
    const QRectF plot(12 * u, 20 * u, 80 * u, 60 * u);
    p.setPen(QPen(QColor(0xDD, 0xDD, 0xDD), 0.15 * u));
    for (int i = 0; i <= 8; ++i) p.drawLine(QPointF(plot.left(), plot.top() + i * plot.height() / 8),
                                           QPointF(plot.right(), plot.top() + i * plot.height() / 8));
    const int bars = 14;
    QPolygonF line;
    for (int i = 0; i < bars; ++i) {
        // The remainder runs from 0 to 10, so heights stay between 0.25 and 0.95 of the plot: bar
        // 0 gets 0.25, bar 1 (37 % 11 = 4) gets 0.53.
        const double h = plot.height() * (0.25 + 0.7 * ((i * 37) % 11) / 10.0);
        const QRectF bar(plot.left() + (i + 0.15) * plot.width() / bars, plot.bottom() - h, 0.7 * plot.width() / bars, h);
        QLinearGradient shade(bar.topLeft(), bar.topRight());
        shade.setColorAt(0, QColor::fromHsv(200 + i * 4, 170, 230));
        shade.setColorAt(1, QColor::fromHsv(200 + i * 4, 200, 170));
        p.fillRect(bar, shade);
        line << QPointF(bar.center().x(), plot.bottom() - plot.height() * (0.2 + 0.06 * i));
    }
    p.setPen(QPen(QColor(0xE0, 0x6C, 0x2C), 0.5 * u));
    p.drawPolyline(line);
    p.setPen(QPen(Qt::black, 0.2 * u));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(3 * u));
    p.setFont(font);
    p.drawText(QRectF(0, 6 * u, size.width(), 8 * u), Qt::AlignCenter, QStringLiteral("Monthly output by plant"));
    font.setPixelSize(static_cast<int>(1.8 * u));
    p.setFont(font);
    // Baselines run from 90 to 105 units, below the plot's bottom at 80 and still on the largest
    // page, which is only about 117 units high.
    for (int i = 0; i < 6; ++i)
        p.drawText(QPointF(12 * u, 90 * u + i * 3 * u),
                   QStringLiteral("Note %1: figures are provisional until the quarter closes.").arg(i + 1));
    // The painter lets go of the image before it is returned.
    p.end();
    return picture;
}

void LoadPage(imaging::cDIB& dib, PageSize page) {
    imaging::cDIBPal pal;
    imaging::cDIBDither dither;
    dib.CreateFromStdPicture(platform::gdi::Picture::FromBitmap(platform::gdi::FromQImage(PagePicture(page))), pal,
                             dither);
}

}  // namespace bench_export
