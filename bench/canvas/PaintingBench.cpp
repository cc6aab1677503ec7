// The painting tools' costs on the largest page the option pane allows
// (22.99 x 26.99 inches, 2207 x 2591 pixels), per operation: a flood fill
// of the whole page, a free-hand move (one segment at pen 3) and a band
// redraw (the rubber band of a rectangle removed and drawn again with the
// XOR pen). Each runs beside a peer doing the same work with Qt's own
// painter on the same image: a plain fill of every pixel, an aliased line,
// and an XOR raster-op rectangle drawn twice.
#include "platform/picture/PictureSurface.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

const QSize kLargestPage(2207, 2591);

platform::PictureSurface LargestPage() {
    platform::PictureSurface page(kLargestPage);
    page.SetScaleMode(platform::vbPixels);
    page.SetAutoRedraw(true);
    return page;
}

// The n-th point of a wandering free-hand stroke over the page.
QPoint StrokePoint(int n) {
    return QPoint(1100 + static_cast<int>(900 * std::sin(n * 0.013)), 1300 + static_cast<int>(1100 * std::cos(n * 0.017)));
}

void BM_FloodFillWholePage(benchmark::State& state) {
    platform::PictureSurface page = LargestPage();
    int32_t colour = 0x0000FF;
    for (auto _ : state) {
        page.FloodFill(10, 10, colour);
        colour ^= 0x00FF00;
    }
    state.SetLabel("2207 x 2591 px");
}

void BM_PeerFillWholePage(benchmark::State& state) {
    platform::PictureSurface page = LargestPage();
    QImage image = page.Image().copy();
    QRgb colour = qRgb(255, 0, 0);
    for (auto _ : state) {
        image.fill(colour);
        colour ^= 0x0000FF00u;
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FreeHandMove(benchmark::State& state) {
    platform::PictureSurface page = LargestPage();
    page.DrawWidth = 3;
    int n = 0;
    for (auto _ : state) {
        const QPoint a = StrokePoint(n), b = StrokePoint(n + 1);
        page.Line(a.x(), a.y(), b.x(), b.y(), 0);
        n = (n + 1) % 1000;
    }
}

void BM_PeerPainterLine(benchmark::State& state) {
    QImage image(kLargestPage, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    int n = 0;
    for (auto _ : state) {
        painter.drawLine(StrokePoint(n), StrokePoint(n + 1));
        n = (n + 1) % 1000;
    }
}

void BM_BandRedraw(benchmark::State& state) {
    platform::PictureSurface page = LargestPage();
    page.DrawWidth = 3;
    page.DrawMode = 7;
    page.ForeColor = 0xFFFFFF;
    int n = 0;
    QPoint end = StrokePoint(0);
    page.Box(100, 100, end.x(), end.y());
    for (auto _ : state) {
        page.Box(100, 100, end.x(), end.y());
        end = StrokePoint(++n % 1000);
        page.Box(100, 100, end.x(), end.y());
    }
}

void BM_PeerXorRectangle(benchmark::State& state) {
    QImage image(kLargestPage, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    int n = 0;
    QPoint end = StrokePoint(0);
    for (auto _ : state) {
        painter.drawRect(QRect(QPoint(100, 100), end));
        end = StrokePoint(++n % 1000);
        painter.drawRect(QRect(QPoint(100, 100), end));
    }
}

}  // namespace

BENCHMARK(BM_FloodFillWholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerFillWholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeHandMove)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerPainterLine)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandRedraw)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerXorRectangle)->Iterations(1000)->Unit(benchmark::kMicrosecond);
