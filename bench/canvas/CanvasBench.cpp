// The canvas page's costs on an A4 page (768 x 1152 pixels) and on the
// largest page the option pane allows (22.99 x 26.99 inches): a push of
// the undo ring, Restore Default, and the PDF export as a whole and stage
// by stage (the JPEG it places on its page beside a plain libjpeg encode
// of the same pixels, then the document around it), beside its floor: a
// plain libjpeg encode of the same pixels plus the same PDF assembly. The
// ring's figures report its memory once its eleven slots hold a page. Each
// benchmark starts from a new canvas window and no scratch files.
#include "CanvasPage.h"
#include "canvas/PageExportFiles.h"
#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "imaging/GdiPlusBridge.h"
#include "imaging/ucCanvas.h"
#include "output/pdf/ozkPDF.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/gdi/FileReplace.h"
#include "platform/forms/FormRegistry.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BitmapFile.h"
#include "platform/picture/ControlGeometry.h"
#include "shell/WindowStepHost.h"
#include "state/Globals.h"
#include "state/Theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include <jpeglib.h>
#include "support/CanvasAccess.h"

namespace {

using namespace canvas_bench;

void ReportRing(benchmark::State& state, canvas::frmCanvas& canvas) {
    for (int i = 0; i < canvas::UndoRing::kSlots; ++i) canvas.SetImageBuffer();
    state.counters["ring_MiB"] = static_cast<double>(canvas.Ring().MemoryBytes()) / (1024.0 * 1024.0);
}


void BM_RingPush(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    // Every slot already holds a page: a push copies into a kept slot.
    for (int i = 0; i < canvas::UndoRing::kSlots; ++i) canvas.SetImageBuffer();
    for (auto _ : state) canvas.SetImageBuffer();
    CountPage(state, canvas);
    ReportRing(state, canvas);
}

void BM_RestoreDefault(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    for (auto _ : state) canvas.picClear_Click();
    CountPage(state, canvas);
    ReportRing(state, canvas);
}

// The JPEG of the PDF export in one call.
void BM_CreateJpg(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    for (auto _ : state)
        if (!canvas.CreateJpg()) state.SkipWithError("CreateJpg failed");
    canvas.UnloadVars();
    CountPage(state, canvas);
    ReportRing(state, canvas);
}

// Its stages: the page written as the 24-bit scratch bitmap (its bytes
// made a few rows at a time),
void BM_Stage2ScratchWrite(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    for (auto _ : state)
        if (!canvas::SaveBitmapFile(CanvasUi(canvas).MainPic->Image(), Scratch("temp.bmp"))) state.SkipWithError("write failed");
    CountPage(state, canvas);
}

// made into the bitmap in the pass that makes the bitmap file's bytes,
void BM_Stage3BitmapFromPage(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    const QImage& page = CanvasUi(canvas).MainPic->Image();
    for (auto _ : state) {
        if (!CanvasUi(canvas).Canvas->DIB.Create(page.width(), page.height(), 0) ||
            platform::gdi::BitmapFile24(page, CanvasUi(canvas).Canvas->DIB.lpBits()).isEmpty())
            state.SkipWithError("bitmap failed");
    }
    CountPage(state, canvas);
}

// and encoded as JPEG at quality 100, written as pdf.jpg.
void BM_Stage4JpegWrite(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    if (!canvas.CreateImg()) state.SkipWithError("snapshot failed");
    for (auto _ : state) {
        const QByteArray jpeg = imaging::JpegOfDIB(CanvasUi(canvas).Canvas->DIB, canvas::kPdfJpegQuality);
        if (jpeg.isEmpty() || !platform::gdi::ReplaceScratchFile(Scratch("pdf.jpg"), jpeg))
            state.SkipWithError("JPEG failed");
    }
    canvas.UnloadVars();
    CountPage(state, canvas);
}

// The PDF page of the canvas's page, as WritePDF sizes it.
canvas::PdfPageSize PdfPage(canvas::frmCanvas& canvas) {
    return canvas::PdfPageFor(platform::ControlWidth(*CanvasUi(canvas).MainPic), platform::ControlHeight(*CanvasUi(canvas).MainPic));
}

// One page holding the JPEG over the whole page, as WritePDF writes it.
void WriteOnePagePdf(const QString& jpeg, const QString& target, const canvas::PdfPageSize& page) {
    output::ozkPDF pdf;
    pdf.PDFFileName(target);
    pdf.PDFSetLayoutMode(0);
    pdf.PDFSetCallerPageSize(page.pageWidth, page.pageHeight);
    pdf.PDFFormatPage(QVariant::fromValue<int32_t>(4));
    pdf.PDFSetUnit(0);
    pdf.PDFBeginDoc();
    pdf.PDFImage(jpeg, 0, 0, page.imageWidth, page.imageHeight, QString());
    pdf.PDFEndPage();
    pdf.PDFEndDoc();
}

// Stage 5: the PDF around the JPEG (file created, objects, the JPEG's
// bytes copied, cross-reference table, renamed over the target).
void BM_Stage5PdfDocument(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    if (!canvas.CreateJpg()) state.SkipWithError("JPEG failed");
    canvas.UnloadVars();
    const canvas::PdfPageSize page = PdfPage(canvas);
    for (auto _ : state) WriteOnePagePdf(Scratch("pdf.jpg"), Scratch("page.pdf"), page);
    state.counters["pdf_KiB"] = static_cast<double>(QFileInfo(Scratch("page.pdf")).size()) / 1024.0;
    CountPage(state, canvas);
}

// The whole of File > Export As > PDF, the save dialog answered at once.
void BM_WritePDF(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    platform::ScriptedDialogService& dialogs = TheSession().dialogs.service;
    dialogs.messages.clear();
    for (auto _ : state) {
        dialogs.fileAnswers.push_back(Scratch("whole.pdf"));
        canvas.WritePDF();
    }
    if (!dialogs.messages.empty())
        state.SkipWithError(dialogs.MessageLog().join(QStringLiteral("; ")).toStdString().c_str());
    state.counters["pdf_KiB"] = static_cast<double>(QFileInfo(Scratch("whole.pdf")).size()) / 1024.0;
    CountPage(state, canvas);
}

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Kept free of objects with destructors: a library error jumps back here.
bool PlainEncode(const imaging::cDIB& dib, FILE* out) {
    jpeg_compress_struct cinfo{};
    JpegErrors errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); };
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(dib.Width());
    cinfo.image_height = static_cast<JDIMENSION>(dib.Height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, canvas::kPdfJpegQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const int64_t stride = dib.BytesPerScanLine();
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are kept bottom row first.
        JSAMPROW row = dib.lpBits() + (dib.Height() - 1 - static_cast<int64_t>(cinfo.next_scanline)) * stride;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// The same pixels through libjpeg alone, into a file written the way the
// program replaces a file (a new file flushed to the disk, then renamed).
bool PlainJpegFile(const imaging::cDIB& dib, const QString& path) {
    const QByteArray scratch = QFile::encodeName(path + QStringLiteral(".new"));
    FILE* out = std::fopen(scratch.constData(), "wb");
    if (!out) return false;
    bool ok = PlainEncode(dib, out) && std::fflush(out) == 0 && fdatasync(fileno(out)) == 0;
    ok = std::fclose(out) == 0 && ok;
    return ok && std::rename(scratch.constData(), QFile::encodeName(path).constData()) == 0;
}

void BM_PlainLibjpeg(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    if (!canvas.CreateImg()) state.SkipWithError("snapshot failed");
    for (auto _ : state)
        if (!PlainJpegFile(CanvasUi(canvas).Canvas->DIB, Scratch("plain.jpg"))) state.SkipWithError("libjpeg failed");
    canvas.UnloadVars();
    CountPage(state, canvas);
}

// The floor of the PDF export: libjpeg alone on the page's pixels, then
// the PDF document around that JPEG.
void BM_PlainJpegAndPdf(benchmark::State& state) {
    canvas::frmCanvas& canvas = CanvasWithPage(state);
    if (!canvas.CreateImg()) state.SkipWithError("snapshot failed");
    const canvas::PdfPageSize page = PdfPage(canvas);
    for (auto _ : state) {
        if (!PlainJpegFile(CanvasUi(canvas).Canvas->DIB, Scratch("plain.jpg"))) state.SkipWithError("libjpeg failed");
        WriteOnePagePdf(Scratch("plain.jpg"), Scratch("plain.pdf"), page);
    }
    canvas.UnloadVars();
    state.counters["pdf_KiB"] = static_cast<double>(QFileInfo(Scratch("plain.pdf")).size()) / 1024.0;
    CountPage(state, canvas);
}

}  // namespace

BENCHMARK(BM_RingPush)->Apply(Pages);
BENCHMARK(BM_RestoreDefault)->Apply(Pages);
BENCHMARK(BM_WritePDF)->Apply(Pages);
BENCHMARK(BM_CreateJpg)->Apply(Pages);
BENCHMARK(BM_Stage2ScratchWrite)->Apply(Pages);
BENCHMARK(BM_Stage3BitmapFromPage)->Apply(Pages);
BENCHMARK(BM_Stage4JpegWrite)->Apply(Pages);
BENCHMARK(BM_Stage5PdfDocument)->Apply(Pages);
BENCHMARK(BM_PlainLibjpeg)->Apply(Pages);
BENCHMARK(BM_PlainJpegAndPdf)->Apply(Pages);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // the canvas is a window
    // --pairs: the first PDF export of a fresh program beside its floor
    // (FirstPdfPairs.cpp); --first-pdf=ours|floor [--largest]: one such
    // turn, in this process (--first-pdf=snapshot: the snapshot alone).
    bool largest = false;
    for (int i = 1; i < argc; ++i) largest = largest || std::strcmp(argv[i], "--largest") == 0;
    for (int i = 1; i < argc; ++i) {
        int result = -1;
        if (std::strcmp(argv[i], "--pairs") == 0) result = FirstPdfPairs();
        if (std::strncmp(argv[i], "--first-pdf=", 12) == 0) result = FirstPdf(argv[i] + 12, largest ? kLargest : kA4);
        if (result >= 0) {
            platform::FormRegistry::Instance().DiscardAll();
            return result;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::FormRegistry::Instance().DiscardAll();
    return 0;
}
