// The image export benchmarks: the image view's repaint, and File > Export
// As > Image per type split into the snapshot and the encode. The peer
// (ImageMagick's convert on the same scratch bitmap) runs beside them in
// compare_image_export.sh. Beside Google Benchmark's own flags:
//   --write-pages=<folder>  writes the scratch bitmaps of both pages
//                           (a4.bmp, largest.bmp) for the script and ends;
//   --pairs                 runs the PNG and TIFF exports beside their
//                           peers in turns (ExportPairs.cpp), prints a
//                           GOAL line for each and ends;
//   --pairs=png|tiff        the same for one type alone.
#include "ExportPages.h"
#include "platform/forms/FormRegistry.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // the views and the canvas are widgets
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-pages=", 14) == 0) {
            const bool written = bench_export::WriteScratchBitmaps(QString::fromLocal8Bit(argv[i] + 14));
            platform::FormRegistry::Instance().DiscardAll();
            return written ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--pairs") == 0 || std::strncmp(argv[i], "--pairs=", 8) == 0) {
            const int result = bench_export::RunPairs(argv[i][7] == '=' ? argv[i] + 8 : "");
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
