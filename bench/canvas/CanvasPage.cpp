/*
 * Builds the starting state that the canvas benchmarks share. The shared session comes first, then
 * old windows and scratch files go, a new canvas is loaded and sized, and a chart is drawn on it.
 * The benchmark overload only maps the argument to a page size and labels the run. The drawing
 * must follow the sizing, since the chart's measures are taken from the page image.
 */
#include "CanvasPage.h"

#include "canvas/frmToolOptions.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "state/Globals.h"
#include "state/PageSetup.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include "support/CanvasAccess.h"

namespace canvas_bench {

namespace {

// A chart on white paper, as a page looks after Done.
void DrawChartPage(canvas::frmCanvas& canvas) {
    platform::PictureBox& page = *CanvasUi(canvas).MainPic;
    page.SetAutoRedraw(true);
    page.Cls();
    const QSize size = page.Image().size();
    QImage chart(size.width() * 3 / 4, size.height() / 3, QImage::Format_RGB32);
    chart.fill(qRgb(0xF4, 0xF4, 0xF4));
    QPainter p(&chart);
    p.setPen(QColor(0x40, 0x40, 0x40));
    const int base = chart.height() - 40;
    p.drawLine(60, 20, 60, base);
    p.drawLine(60, base, chart.width() - 20, base);
    const int step = (chart.width() - 100) / 12;
    for (int i = 0; i < 12; ++i) {
        // Heights run from 3/12 to 12/12 of base - 40. On the 768 x 1152 page base is 344, so bar
        // 0 is 76 pixels high and bar 7 the full 304, its top at y = 40.
        const int h = (base - 40) * (3 + (i * 7) % 10) / 12;
        p.fillRect(80 + i * step, base - h, step - 12, h, QColor::fromHsv(i * 30, 180, 220));
    }
    p.setFont(QFont(QStringLiteral("Verdana"), 14));
    p.drawText(QRect(0, 0, chart.width(), 20), Qt::AlignCenter, QStringLiteral("CO2 ppm, annual mean"));
    p.end();
    page.PaintPicture(chart, 200, 100);
    // Done of the first chart keeps the page as the restore image.
    CanvasUi(canvas).picIniBuf.SetPixelSize(size);
    CanvasUi(canvas).picIniBuf.SetAutoRedraw(true);
    CanvasUi(canvas).picIniBuf.PaintPicture(page.Image(), 0, 0);
}

}  // namespace

QString Scratch(const char* name) { return platform::ProgramPath(QStringLiteral("temp/") + QLatin1String(name)); }

Session& TheSession() {
    // Built at the first call and kept for all later ones, so state left in it carries over
    // between benchmarks.
    static Session session;
    return session;
}

canvas::frmCanvas& CanvasWithPage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state.range(0) == kLargest ? kLargest : kA4);
    const QSize size = CanvasUi(canvas).MainPic->Image().size();
    state.SetLabel(QStringLiteral("%1 x %2 px").arg(size.width()).arg(size.height()).toStdString());
    return canvas;
}

canvas::frmCanvas& CanvasWithPage(PageSize page) {
    TheSession();
    platform::FormRegistry::Instance().DiscardAll();
    // Runs pending deleteLater deletions now, without waiting for an event loop, so none is left
    // to fall into a timed part.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char* name : {"temp.bmp", "pdf.jpg", "page.pdf", "whole.pdf", "plain.jpg", "plain.pdf"})
        QFile::remove(Scratch(name));
    state::SetStep(state::Step::Canvas);
    state::Page().SetSize(11.69, 8.24);
    platform::Load<canvas::frmCanvas>(false);
    auto& options = platform::Load<canvas::frmToolOptions>(false);
    // The canvas the registry holds once the load is over: the option
    // pane sizes that one.
    canvas::frmCanvas& canvas = platform::Load<canvas::frmCanvas>(false);
    // Height comes before width: 12 by 8 inches gives 1152 by 768 pixels.
    if (page == kLargest)
        options.SetFormSize(26.99, 22.99);
    else
        options.SetFormSize(12, 8);
    DrawChartPage(canvas);
    return canvas;
}

void CountPage(benchmark::State& state, const canvas::frmCanvas& canvas) {
    const QSize size = CanvasUi(canvas).MainPic->Image().size();
    // The cast comes first to keep the product in 64 bits: the largest page counts about 17
    // million bytes an iteration, passing 32-bit int after some 125.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size.width() * size.height() * 3);
}

void Pages(benchmark::internal::Benchmark* b) {
    b->ArgName("largest")->Arg(kA4)->Arg(kLargest)->Unit(benchmark::kMillisecond);
}

}  // namespace canvas_bench
