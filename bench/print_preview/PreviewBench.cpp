// The print preview on the largest page the option pane allows (22.99 x
// 26.99 inches, 2207 x 2591 pixels) in a main window of 1280 x 880:
// - the canvas's Preview to the first painted frame of the preview, beside
//   a plain Qt peer doing the same work (the page written as a BMP, read
//   back, shrunk to 60 percent and painted in a scroll area);
// - Zoom In from 50 to 1000 percent, each step timed with the repaint it
//   causes, beside a QGraphicsView showing the same page at the same scale
//   in a view of the same size. A step should cost what the window shows,
//   not the size of the zoomed page: the counters give the step to 60 and
//   the step to 1000 percent (processor time, so other programs running
//   beside it do not swell them), and their ratio.
#include "canvas/PageExportFiles.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "output/frmGraphPrint.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/component/HostedControl.h"
#include "platform/component/LumivexTypeLibrary.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "platform/widgets/PictureButton.h"
#include "state/Globals.h"
#include "shell/MDImain.h"
#include "shell/WindowStepHost.h"
#include "state/PageSetup.h"
#include "state/Theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include "support/CanvasAccess.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace member = component::lumivex::member;

// A program folder with the picture control's library, scripted dialogs
// and a private clipboard; the main window at 1280 x 880 with the canvas
// on the largest page, a grid and a few shapes on it.
struct Session {
    Session() {
        QDir(dir.path()).mkpath(QStringLiteral("temp"));
        platform::SetProgramFolder(dir.path());
        platform::SetClipboard(&clipboard);
        const QString library = QString::fromLatin1(component::lumivex::kFileName);
        QFile::link(QDir(QStringLiteral(ZV_LUMIVEX_DIR)).filePath(library), QDir(dir.path()).filePath(library));
        state::SetStartThemeColors();
        shell::InstallWindowStepHost();
        auto& main = platform::Load<shell::MDImain>(false);
        main.resize(1280, 880);
        main.show();
        state::SetStep(state::Step::Canvas);
        state::Page().SetPaperSizeCode(QStringLiteral("256"));
        state::Page().SetPaperOrientation(QStringLiteral("1"));
        canvas = &platform::Load<canvas::frmCanvas>(false);
        platform::Load<canvas::frmToolOptions>(false).SetFormSize(26.99, 22.99);
        platform::PictureBox& page = *CanvasUi(*canvas).MainPic;
        page.SetAutoRedraw(true);
        page.Cls();
        QImage drawing(page.Image().size(), QImage::Format_RGB32);
        drawing.fill(Qt::white);
        QPainter p(&drawing);
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        for (int x = 0; x < drawing.width(); x += 48) p.drawLine(x, 0, x, drawing.height());
        for (int y = 0; y < drawing.height(); y += 48) p.drawLine(0, y, drawing.width(), y);
        for (int i = 0; i < 24; ++i)
            p.fillRect(100 + i * 80, drawing.height() - 200 - i * 60, 60, 100 + i * 60,
                       QColor::fromHsv(i * 15, 180, 220));
        p.end();
        page.PaintPicture(drawing, 0, 0);
        canvas->Show();
    }
    QImage Page() const { return CanvasUi(*canvas).MainPic->Image(); }

    QTemporaryDir dir;
    platform::ScopedScriptedDialogs dialogs;
    platform::MemoryClipboard clipboard;
    canvas::frmCanvas* canvas = nullptr;
};

Session& TheSession() {
    static Session session;
    return session;
}

output::frmGraphPrint* OpenPreview(Session& session) {
    session.canvas->ShowPreview();
    return dynamic_cast<output::frmGraphPrint*>(
        platform::FormRegistry::Instance().Find(QStringLiteral("frmGraphPrint")));
}

void ClosePreview() {
    if (auto* preview = dynamic_cast<output::frmGraphPrint*>(
            platform::FormRegistry::Instance().Find(QStringLiteral("frmGraphPrint"))))
        preview->cmdClose_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void LabelPage(benchmark::State& state, const QImage& page) {
    state.SetLabel(QStringLiteral("%1 x %2 px").arg(page.width()).arg(page.height()).toStdString());
}

// The canvas's Preview: the page as temp/print1.bmp, the window with its
// control, the page loaded and shown at 60 percent, and its first frame.
void BM_ShowPreview(benchmark::State& state) {
    Session& session = TheSession();
    auto& main = platform::Load<shell::MDImain>(false);
    for (auto _ : state) {
        if (!OpenPreview(session)) state.SkipWithError("no preview");
        benchmark::DoNotOptimize(main.grab());
        state.PauseTiming();
        ClosePreview();
        state.ResumeTiming();
    }
    if (!session.dialogs.service.messages.empty())
        state.SkipWithError(session.dialogs.service.MessageLog().join(QStringLiteral("; ")).toStdString().c_str());
    LabelPage(state, session.Page());
}

// The same work in plain Qt: the page written and read back as a BMP,
// shrunk to 60 percent, shown in a scroll area of the control's size.
void BM_ShowPreviewPeer(benchmark::State& state) {
    Session& session = TheSession();
    const QImage page = session.Page();
    const QString path = QDir(session.dir.path()).filePath(QStringLiteral("temp/peer.bmp"));
    QScrollArea area;
    area.resize(1280 - 20, 880 - 200);
    area.show();
    for (auto _ : state) {
        page.save(path, "BMP");
        const QImage read(path);
        auto* label = new QLabel;
        label->setPixmap(QPixmap::fromImage(
            read.scaled(read.size() * 0.6, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        area.setWidget(label);
        benchmark::DoNotOptimize(area.grab());
    }
    LabelPage(state, page);
}

// The processor time of this process (all its threads) in seconds: a
// step's figure that other programs running beside it do not swell.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times each Zoom In step from 50 to 1000 percent with the repaint after
// it; `step` zooms to the percent and paints. The iteration's time is the
// whole sweep; the counters give the step to 60 and the step to 1000
// percent in processor time, and their ratio.
template <typename Step>
void Sweep(benchmark::State& state, Step step) {
    double at60 = 0, at1000 = 0, total = 0;
    for (auto _ : state) {
        step(50.0);
        const auto start = Clock::now();
        for (int zoom = 60; zoom <= 1000; zoom += 10) {
            const double before = ProcessSeconds();
            step(zoom);
            const double seconds = ProcessSeconds() - before;
            total += seconds;
            if (zoom == 60) at60 += seconds;
            if (zoom == 1000) at1000 += seconds;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["step60_cpu_ms"] = at60 / n * 1e3;
    state.counters["step1000_cpu_ms"] = at1000 / n * 1e3;
    state.counters["ratio"] = at60 > 0 ? at1000 / at60 : 0;
    state.counters["step_mean_cpu_ms"] = total / n / 95 * 1e3;
}

void BM_ZoomInSteps(benchmark::State& state) {
    Session& session = TheSession();
    output::frmGraphPrint* preview = OpenPreview(session);
    if (!preview || !preview->PrintPic()) {
        state.SkipWithError("no picture control");
        return;
    }
    QWidget* control = preview->PrintPic()->Widget();
    Sweep(state, [&](double zoom) {
        if (zoom == 50.0) preview->PrintPic()->Let(member::Zoom, zoom);
        else preview->cmdZoomIn_Click();
        benchmark::DoNotOptimize(control->grab());
    });
    if (preview->Zoom() != 1000) state.SkipWithError("the zoom did not reach 1000");
    LabelPage(state, session.Page());
    ClosePreview();
}

// The peer: the same page in a QGraphicsView of the control's size, scaled
// to each percent and painted.
void BM_ZoomInStepsPeer(benchmark::State& state) {
    Session& session = TheSession();
    const QImage page = session.Page();
    QGraphicsScene scene;
    scene.addPixmap(QPixmap::fromImage(page));
    QGraphicsView view(&scene);
    view.resize(1280 - 20, 880 - 200);
    view.show();
    Sweep(state, [&](double zoom) {
        view.setTransform(QTransform::fromScale(zoom / 100, zoom / 100));
        benchmark::DoNotOptimize(view.grab());
    });
    LabelPage(state, page);
}

}  // namespace

BENCHMARK(BM_ShowPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowPreviewPeer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomInSteps)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomInStepsPeer)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // the preview and its peers are windows
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const size_t ran = benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Every window goes while the application is still there.
    platform::FormRegistry::Instance().DiscardAll();
    return ran > 0 ? 0 : 1;
}
