// Writing and loading an A4 page at 300 dpi in every export format.
#include "PageMaker.h"

#include "imaging/GdiPlusBridge.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "imaging/cDIBSave.h"
#include "platform/gdi/Picture.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

enum class Format { Bmp24, Png, Jpeg, Gif, Tiff };

const char* Extension(Format f) {
    switch (f) {
    case Format::Bmp24: return "bmp";
    case Format::Png: return "png";
    case Format::Jpeg: return "jpg";
    case Format::Gif: return "gif";
    case Format::Tiff: return "tif";
    }
    return "";
}

imaging::cDIB& Page() { return bench::ChartBitmap(); }

// The folder is made on the first call and removed when the program ends. Each format has one file
// in it, so repeated writes replace the same file.
QString Scratch(Format f) {
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("page.") + QLatin1String(Extension(f)));
}

bool Write(Format f, const QString& path) {
    imaging::cDIB& page = Page();
    switch (f) {
    case Format::Bmp24: {
        imaging::cDIBPal pal;
        imaging::cDIBDither dither;
        // Palette and dither are passed freshly constructed, with 24 bits asked for.
        return imaging::cDIBSave().Save_BMP(path, page, pal, dither, 24);
    }
    // After the format come quality, colour depth and compression, the order the export benchmark
    // uses too. JPEG alone asks for quality 100.
    case Format::Png: return imaging::SaveDIBGdiPlus(page, path, imaging::kFormatPng, 90, 24, 6);
    case Format::Jpeg: return imaging::SaveDIBGdiPlus(page, path, imaging::kFormatJpeg, 100, 24, 6);
    case Format::Gif: return imaging::SaveDIBGdiPlus(page, path, imaging::kFormatGif, 90, 24, 6);
    case Format::Tiff: return imaging::SaveDIBGdiPlus(page, path, imaging::kFormatTiff, 90, 24, 6);
    }
    // Only a value outside the enum gets here, and it counts as a failed write.
    return false;
}

// Megabytes of the page as 24-bit pixels, the unit of every figure here.
void CountPageBytes(benchmark::State& state) {
    // The count is of raw pixels, not of the file's size, so rates compare across formats. A4 at
    // 300 dpi is about 2480 x 3508 pixels, some 26 million bytes a pass, which would overflow 32
    // bits after about 82 passes; hence the 64-bit factor first.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bench::kPageWidth * bench::kPageHeight * 3);
}

void BM_Write(benchmark::State& state, Format f) {
    // Taken before the loop, so making the folder is not timed.
    const QString path = Scratch(f);
    for (auto _ : state)
        if (!Write(f, path)) state.SkipWithError("write failed");
    CountPageBytes(state);
}

void BM_Load(benchmark::State& state, Format f) {
    const QString path = Scratch(f);
    // The file is written once, untimed, so a load benchmark also works when a filter runs it
    // alone.
    if (!Write(f, path)) state.SkipWithError("write failed");
    for (auto _ : state) {
        // The program loads its own BMP snapshots with the picture loader
        // and every other format through the codecs.
        const platform::gdi::Picture picture =
            f == Format::Bmp24 ? platform::gdi::LoadPicture(path) : imaging::LoadPictureGdiPlus(path);
        if (picture.IsEmpty()) state.SkipWithError("load failed");
        // A new bitmap each pass keeps its allocation and release in the timing, along with the
        // decoding and the conversion.
        imaging::cDIB dib;
        imaging::cDIBPal pal;
        imaging::cDIBDither dither;
        benchmark::DoNotOptimize(dib.CreateFromStdPicture(picture, pal, dither));
    }
    CountPageBytes(state);
}

}  // namespace

// The second argument becomes the end of the reported name, as in BM_Write/bmp24.
BENCHMARK_CAPTURE(BM_Write, bmp24, Format::Bmp24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, png, Format::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, jpeg, Format::Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, gif, Format::Gif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, tiff, Format::Tiff)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, bmp24, Format::Bmp24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, png, Format::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, jpeg, Format::Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, gif, Format::Gif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, tiff, Format::Tiff)->Unit(benchmark::kMillisecond);
