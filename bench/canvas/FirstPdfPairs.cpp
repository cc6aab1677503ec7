// The canvas's PDF export as the user first waits for it: the first export
// of a fresh program, against its floor in a fresh program too: libjpeg
// encoding the page's pixels into memory at the same quality, the bytes of
// a one-page PDF around that JPEG, one write and one flush. Each side runs
// in a process of its own, started anew for every turn (RoundPairs.h), so
// that neither reuses a bitmap, a buffer or a warm cache of the other's
// turns; inside the process only the export (or the floor) is timed, the
// canvas with its page being made first alike on both sides.
#include "../imaging/RoundPairs.h"
#include "CanvasPage.h"
#include "canvas/PageExportFiles.h"
#include "canvas/frmCanvas.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/picture/ControlGeometry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>
#include "support/CanvasAccess.h"

namespace canvas_bench {

namespace {

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// The page's pixels (top row first, four bytes each) as a JPEG in memory.
// Kept free of objects with destructors: a library error jumps back here.
bool JpegToMemory(const QImage& page, unsigned char** bytes, unsigned long* size) {
    jpeg_compress_struct cinfo{};
    JpegErrors errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); };
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, bytes, size);
    cinfo.image_width = static_cast<JDIMENSION>(page.width());
    cinfo.image_height = static_cast<JDIMENSION>(page.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, canvas::kPdfJpegQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(page.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// A one-page PDF showing the JPEG over the whole page.
std::string PdfAround(const unsigned char* jpeg, unsigned long size, int width, int height,
                      const canvas::PdfPageSize& page) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(page.pageWidth) + " " +
           std::to_string(page.pageHeight) + "] /Resources << /XObject << /Im1 4 0 R >> >> /Contents 5 0 R >>");
    object("<< /Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " + std::to_string(height) +
           " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " + std::to_string(size) +
           " >>\nstream\n" + std::string(reinterpret_cast<const char*>(jpeg), size) + "\nendstream");
    const std::string content = "q " + std::to_string(page.imageWidth) + " 0 0 " + std::to_string(page.imageHeight) +
                                " 0 " + std::to_string(page.pageHeight - page.imageHeight) + " cm /Im1 Do Q";
    object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// The floor: JPEG into memory, the PDF's bytes, one write of a new file,
// one flush, the new file renamed over the target.
bool Floor(const QImage& page, const canvas::PdfPageSize& size, const std::string& target) {
    unsigned char* jpeg = nullptr;
    unsigned long length = 0;
    if (!JpegToMemory(page, &jpeg, &length)) return false;
    const std::string pdf = PdfAround(jpeg, length, page.width(), page.height(), size);
    std::free(jpeg);
    const std::string scratch = target + ".new";
    FILE* out = std::fopen(scratch.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(pdf.data(), 1, pdf.size(), out) == pdf.size() && std::fflush(out) == 0 &&
              fdatasync(fileno(out)) == 0;
    ok = std::fclose(out) == 0 && ok;
    return ok && std::rename(scratch.c_str(), target.c_str()) == 0;
}

// One turn of a side in a new process of this program: its time in ms.
double InFreshProcess(const std::string& side, PageSize page) {
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --first-pdf=" + side +
                                (page == kLargest ? " --largest" : "") + " 2>/dev/null";
    FILE* child = popen(command.c_str(), "r");
    if (!child) return 1e9;
    double ms = 1e9;
    char line[256];
    while (std::fgets(line, sizeof line, child))
        if (std::sscanf(line, "ms=%lf", &ms) == 1) break;
    pclose(child);
    return ms;
}

}  // namespace

int FirstPdf(const std::string& side, PageSize size) {
    canvas::frmCanvas& canvas = CanvasWithPage(size);
    // The events the loading posted are handled, as the program's event
    // loop has handled them by the time a user can ask for the export.
    QCoreApplication::processEvents();
    double ms = -1;
    if (side == "snapshot") {
        ms = bench_pairs::Timed([&] { canvas.CreateImg(); })();
        canvas.UnloadVars();
    } else if (side == "ours") {
        platform::ScriptedDialogService& dialogs = TheSession().dialogs.service;
        dialogs.fileAnswers.push_back(Scratch("whole.pdf"));
        ms = bench_pairs::Timed([&] { canvas.WritePDF(); })();
        // The scratch files (and the snapshot's bitmap) are completed after
        // the export, untimed: the user does not wait for them.
        canvas.FinishScratchFiles();
        if (!dialogs.messages.empty() || !QFileInfo::exists(Scratch("whole.pdf"))) return 1;
    } else {
        const QImage page = CanvasUi(canvas).MainPic->Image().convertToFormat(QImage::Format_RGB32);
        const canvas::PdfPageSize pdfPage =
            canvas::PdfPageFor(platform::ControlWidth(*CanvasUi(canvas).MainPic), platform::ControlHeight(*CanvasUi(canvas).MainPic));
        const std::string target = QFile::encodeName(Scratch("floor.pdf")).toStdString();
        bool ok = false;
        ms = bench_pairs::Timed([&] { ok = Floor(page, pdfPage, target); })();
        if (!ok) return 1;
    }
    std::printf("ms=%.4f\n", ms);
    return 0;
}

int FirstPdfPairs() {
    for (PageSize page : {kA4, kLargest}) {
        const std::string name = page == kLargest ? "largest" : "a4";
        // Two turns a side each round: every turn is a program started anew.
        const bench_pairs::Rounds rounds =
            bench_pairs::Run([&] { return InFreshProcess("ours", page); }, [&] { return InFreshProcess("floor", page); },
                             bench_pairs::RoundCount(), bench_pairs::TurnCount(2));
        std::printf("Canvas PDF export of the %s page, first in a fresh program (ms)\n", name.c_str());
        bench_pairs::PrintRow("ours vs libjpeg + PDF bytes + one flush", bench_pairs::Median(rounds.ours),
                              bench_pairs::Median(rounds.peer), "libjpeg-turbo into memory, quality 100");
        // The goal is on the A4 page, the program's own; the largest page
        // shows how the figures grow.
        if (page == kA4) bench_pairs::PrintRatioGoal("canvas_pdf_first_vs_libjpeg_floor", rounds, 1.5);
    }
    return 0;
}

}  // namespace canvas_bench
