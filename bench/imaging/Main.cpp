// The imaging benchmarks. Beside Google Benchmark's own flags:
//   --write-pages=<folder>  writes the benchmark pages (chart.ppm,
//                           photo.ppm) and our GIF of the chart page
//                           (chart.gif, whose indices the raw giflib
//                           benchmark encodes) for the comparison
//                           scripts, and ends.
//   --gallery=<folder>      writes the chart page through the dithers and
//                           filters as PNG files and ends;
//   --pairs                 runs the palette, the filters and the GIF
//                           writer beside their peers in turns
//                           (ImagingPairs.cpp), prints a GOAL line for
//                           each and ends. libimagequant runs on one
//                           thread: the program starts itself again with
//                           OMP_NUM_THREADS=1 when that is not set.
#include "Gallery.h"
#include "PageMaker.h"

#include "imaging/GdiPlusBridge.h"

#include <QDir>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* threads = std::getenv("OMP_NUM_THREADS");
        if (std::strcmp(argv[i], "--pairs") == 0 && (!threads || std::strcmp(threads, "1") != 0)) {
            setenv("OMP_NUM_THREADS", "1", 1);
            execv("/proc/self/exe", argv);
            return 1;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the chart page
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-pages=", 14) == 0) {
            const QDir folder(QString::fromLocal8Bit(argv[i] + 14));
            const bool ok = bench::ChartPage().save(folder.filePath(QStringLiteral("chart.ppm"))) &&
                            bench::PhotoPage().save(folder.filePath(QStringLiteral("photo.ppm"))) &&
                            imaging::SaveDIBGdiPlus(bench::ChartBitmap(), folder.filePath(QStringLiteral("chart.gif")),
                                                    imaging::kFormatGif, 90, 24, 6);
            return ok ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--pairs") == 0) return bench::RunPairs();
        if (std::strncmp(argv[i], "--gallery=", 10) == 0)
            return bench::WriteGallery(QString::fromLocal8Bit(argv[i] + 10)) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
