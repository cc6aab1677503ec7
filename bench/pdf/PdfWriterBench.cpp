// The PDF writer's speed: embedding a large JPEG (its limit is copying the
// file) and writing many pages of text cells (its limit is writing the same
// bytes at once). Run with repetitions (an odd number): each median row
// then gives one run's time with that run's own rate.
#include "output/pdf/ozkPDF.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

// Also the item count of one pass in both benchmarks of the cell document, so their items per
// second read as pages per second.
constexpr int kPages = 100;

// Two columns of 20 rows: the last cell (39) starts at y = 40 + 19 * 38 = 762, above the shapes
// drawn at 800.
constexpr int kCellsPerPage = 40;

// Created on the first call and shared by all the benchmarks, so each output needs its own file
// name; the folder is removed when the static is destroyed at exit.
QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    return dir;
}

// About 2 MB of JPEG: noise at quality 100 compresses badly on purpose.
const QString& LargeJpeg() {
    // The lambda runs on the first call only. Callers ask for the path before their timed loop,
    // which keeps the encoding out of the measurement.
    static const QString path = [] {
        const QString file = Scratch().filePath(QStringLiteral("large.jpg"));
        jpeg_compress_struct cinfo{};
        jpeg_error_mgr error{};
        // The error handler has to be in place before jpeg_create_compress, which already reports
        // its own failures through it.
        cinfo.err = jpeg_std_error(&error);
        jpeg_create_compress(&cinfo);
        FILE* out = std::fopen(file.toLocal8Bit().constData(), "wb");
        jpeg_stdio_dest(&cinfo, out);
        cinfo.image_width = 1100;
        cinfo.image_height = 1000;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // The defaults depend on in_color_space, so that is set first; they also reset the
        // quality, so jpeg_set_quality has to follow.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 100, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        std::vector<unsigned char> row(1100 * 3);
        // The fixed seed gives the same noise, and so the same amount of work, in every run.
        QRandomGenerator random(7);
        // jpeg_write_scanlines advances next_scanline, which ends the loop after 1000 rows.
        while (cinfo.next_scanline < cinfo.image_height) {
            for (unsigned char& byte : row) byte = static_cast<unsigned char>(random.bounded(256));
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&cinfo, rows, 1);
        }
        // Writes out what the encoder still buffers, so the file must stay open until after it.
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(out);
        return file;
    }();
    return path;
}

void WriteImagePdf(const QString& jpeg, const QString& target) {
    output::ozkPDF pdf;
    pdf.PDFFileName(target);
    pdf.PDFSetLayoutMode(0);
    pdf.PDFFormatPage(QVariantList{595.0, 842.0});
    pdf.PDFSetUnit(0);
    pdf.PDFBeginDoc();
    pdf.PDFImage(jpeg, 0, 0, 595, 842);
    pdf.PDFEndPage();
    pdf.PDFEndDoc();
}

void BM_OnePagePdfAroundALargeJpeg(benchmark::State& state) {
    const QString jpeg = LargeJpeg();
    const QString target = Scratch().filePath(QStringLiteral("image.pdf"));
    for (auto _ : state) WriteImagePdf(jpeg, target);
    // Counts the JPEG's bytes, not the PDF's, so the rate compares directly with that of the plain
    // copy.
    state.SetBytesProcessed(state.iterations() * QFile(jpeg).size());
}
BENCHMARK(BM_OnePagePdfAroundALargeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// The limit: reading the JPEG and writing it to a new file the same safe way.
void BM_CopyTheJpegFile(benchmark::State& state) {
    const QString jpeg = LargeJpeg();
    const QString target = Scratch().filePath(QStringLiteral("copy.jpg"));
    for (auto _ : state) {
        // Opened and read inside the loop because reading the source is part of the cost being
        // compared.
        QFile in(jpeg);
        in.open(QIODevice::ReadOnly);
        QSaveFile out(target);
        out.open(QIODevice::WriteOnly);
        out.write(in.readAll());
        out.commit();
    }
    state.SetBytesProcessed(state.iterations() * QFile(jpeg).size());
}
BENCHMARK(BM_CopyTheJpegFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void WriteCellPages(const QString& target) {
    static const QString kText =
        QStringLiteral("Quarterly figures by region, wrapped at spaces and justified to the width of the cell.");
    output::ozkPDF pdf;
    pdf.PDFLoadAfm(QStringLiteral(ZV_RESOURCES_DIR));
    pdf.PDFFileName(target);
    pdf.PDFSetUnit(0);
    pdf.PDFBeginDoc();
    for (int page = 1; page <= kPages; ++page) {
        pdf.PDFSetFont(0, 8, 0);
        pdf.PDFSetAlignement(3);
        for (int cell = 0; cell < kCellsPerPage; ++cell) {
            pdf.PDFSetBorder(1);
            // Cell 3, for example, goes to x = 40 + 260 = 300 and y = 40 + 38 = 78; a width of 250
            // leaves 10 between the columns.
            pdf.PDFCell(kText, 40 + (cell % 2) * 260, 40 + (cell / 2) * 38, 250, 10);
        }
        pdf.PDFSetDrawMode(2);
        pdf.PDFDrawRectangle(40, 800, 120, 20, QStringLiteral("https://example.org/report"));
        pdf.PDFDrawEllipse(200, 800, 80, 20, QStringLiteral("https://example.org/chart"));
        pdf.PDFDrawLine(300, 800, 550, 820);
        pdf.PDFEndPage();
        // The last page is followed by PDFEndDoc instead, so no further page is begun after it.
        if (page < kPages) pdf.PDFNewPage();
    }
    pdf.PDFEndDoc();
}

void BM_HundredPagesOfCells(benchmark::State& state) {
    const QString target = Scratch().filePath(QStringLiteral("cells.pdf"));
    for (auto _ : state) WriteCellPages(target);
    state.SetItemsProcessed(state.iterations() * kPages);  // pages per second
    state.SetBytesProcessed(state.iterations() * QFile(target).size());
}
BENCHMARK(BM_HundredPagesOfCells)->Unit(benchmark::kMillisecond)->UseRealTime();

// The limit: the same document's bytes written with one buffered write.
void BM_WriteTheSameBytesAtOnce(benchmark::State& state) {
    const QString made = Scratch().filePath(QStringLiteral("cells-once.pdf"));
    // Makes its own document before timing, so this benchmark also works when a filter selects it
    // alone.
    WriteCellPages(made);
    QFile in(made);
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    const QString target = Scratch().filePath(QStringLiteral("cells-copy.pdf"));
    for (auto _ : state) {
        QSaveFile out(target);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.commit();
    }
    state.SetItemsProcessed(state.iterations() * kPages);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_WriteTheSameBytesAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Reads options such as the repetitions and the filter, so it must come before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
