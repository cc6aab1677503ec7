// File > Export As > Image per type on the A4 page and on the largest
// page, whole (snapshot, dialog answered at once, encode) and in its two
// parts: the snapshot (the page written to temp.bmp, read back into the
// hidden image view) and the encode of that bitmap into the chosen type.
#include "../support/ProgramSession.h"
#include "ExportPages.h"
#include "canvas/PageExportFiles.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "imaging/GdiPlusBridge.h"
#include "imaging/cDIBSave.h"
#include "imaging/ucCanvas.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "shell/WindowStepHost.h"
#include "state/Globals.h"
#include "state/PageSetup.h"
#include "state/Theme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include "support/CanvasAccess.h"

namespace {

using bench_export::PageSize;

// The export types in the dialog's order (its filter index less one).
constexpr std::array<const char*, 5> kTypes{"bmp", "gif", "jpg", "png", "tif"};

using bench_export::CanvasWithPage;
using bench_export::TheSession;

QString Output(int type) {
    return platform::ProgramPath(QStringLiteral("temp/out.") + QLatin1String(kTypes[static_cast<size_t>(type)]));
}

void Label(benchmark::State& state, PageSize page, int type) {
    state.SetLabel(std::string(kTypes[static_cast<size_t>(type)]) + " " + bench_export::PageLabel(page));
}

// The page written out and read back into the hidden image view.
void BM_Snapshot(benchmark::State& state) {
    const PageSize page = bench_export::PageOf(state.range(0));
    canvas::frmCanvas& canvas = CanvasWithPage(page);
    for (auto _ : state) {
        if (!canvas.CreateImg()) state.SkipWithError("snapshot failed");
        canvas.UnloadVars();
    }
    state.SetLabel(bench_export::PageLabel(page));
}

// The snapshot's bitmap encoded as the type, as the save writes it.
void BM_Encode(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const PageSize page = bench_export::PageOf(state.range(1));
    canvas::frmCanvas& canvas = CanvasWithPage(page);
    if (!canvas.CreateImg()) state.SkipWithError("snapshot failed");
    const auto writer = canvas::WriterFor(QStringLiteral("*.") + QLatin1String(kTypes[static_cast<size_t>(type)]));
    imaging::cDIBSave bitmapWriter;
    for (auto _ : state) {
        const bool ok = writer->bitmapWriter
                            ? bitmapWriter.Save_BMP(Output(type), CanvasUi(canvas).Canvas->DIB, *CanvasState(canvas).DIBPal, *CanvasState(canvas).DIBDither,
                                                    CanvasState(canvas).DIBbpp)
                            : imaging::SaveDIBGdiPlus(CanvasUi(canvas).Canvas->DIB, Output(type), writer->format,
                                                      writer->quality, canvas::kCodecColorDepth,
                                                      canvas::kCodecCompression);
        if (!ok) state.SkipWithError("encode failed");
    }
    canvas.UnloadVars();
    Label(state, page, type);
}

// The whole export, the dialog answered with the type and a name at once.
void BM_Export(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const PageSize page = bench_export::PageOf(state.range(1));
    canvas::frmCanvas& canvas = CanvasWithPage(page);
    platform::ScriptedDialogService& dialogs = TheSession().dialogs.service;
    dialogs.messages.clear();
    for (auto _ : state) {
        dialogs.fileDialogScripts.push_back({platform::FileDialogStep::Choose(type + 1),
                                             platform::FileDialogStep::Type(platform::ProgramPath(QStringLiteral("temp/whole"))),
                                             platform::FileDialogStep::Ok()});
        if (!canvas.CreateImg()) state.SkipWithError("snapshot failed");
        canvas.SaveImage();
    }
    if (!dialogs.messages.empty())
        state.SkipWithError(dialogs.MessageLog().join(QStringLiteral("; ")).toStdString().c_str());
    Label(state, page, type);
}

void Types(benchmark::internal::Benchmark* b) {
    b->ArgNames({"type", "largest"})->ArgsProduct({{0, 1, 2, 3, 4}, {bench_export::kA4, bench_export::kLargest}});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Snapshot)->ArgName("largest")->Arg(bench_export::kA4)->Arg(bench_export::kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Apply(Types);
BENCHMARK(BM_Export)->Apply(Types);

namespace bench_export {

Session& TheSession() {
    static Session session;
    return session;
}

canvas::frmCanvas& CanvasWithPage(PageSize page) {
    TheSession();
    state::SetStep(state::Step::Canvas);
    // An A4 page set up, as the program starts with one: the option pane
    // the canvas loads sizes the page from it first.
    state::Page().SetSize(11.69, 8.24);
    canvas::frmCanvas& canvas = platform::Load<canvas::frmCanvas>(false);
    auto& options = platform::Load<canvas::frmToolOptions>(false);
    if (page == kLargest)
        options.SetFormSize(26.99, 22.99);
    else
        options.SetFormSize(12, 8);
    CanvasUi(canvas).MainPic->SetAutoRedraw(true);
    CanvasUi(canvas).MainPic->PaintPicture(PagePicture(page), 0, 0);
    return canvas;
}

bool WriteScratchBitmaps(const QString& folder) {
    for (const auto& [page, name] : {std::pair{kA4, "a4.bmp"}, std::pair{kLargest, "largest.bmp"}}) {
        canvas::frmCanvas& canvas = CanvasWithPage(page);
        if (!canvas.CreateImg()) return false;
        canvas.UnloadVars();
        // The export writes its scratch bitmap once it is done, on a
        // helper: wait for the file before copying it.
        canvas.FinishScratchFiles();
        const QString target = QDir(folder).filePath(QLatin1String(name));
        QFile::remove(target);
        if (!QFile::copy(platform::ProgramPath(QStringLiteral("temp/temp.bmp")), target)) return false;
    }
    return true;
}

}  // namespace bench_export
