// Repaint of the image view (ucCanvas) in an 800 x 600 box at zoom 1, 4 and
// 16, for the A4 page (768 x 1152) and the largest page (2207 x 2591): a
// repaint reads only the block of the picture the box shows, so its time
// should follow the box, not the picture.
#include "ExportPages.h"
#include "imaging/ucCanvas.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Repaint(benchmark::State& state) {
    const bench_export::PageSize page = bench_export::PageOf(state.range(1));
    imaging::ucCanvas view;
    bench_export::LoadPage(view.DIB, page);
    view.SetZoom(static_cast<int32_t>(state.range(0)));
    view.resize(800, 600);
    view.show();
    view.Resize();
    // Scrolled to the middle, as a newly laid-out view starts.
    for (auto _ : state) {
        view.Repaint();
        view.iCanvas->repaint();
    }
    state.SetLabel(bench_export::PageLabel(page) + ", box " + std::to_string(view.iCanvas->width()) + " x " +
                   std::to_string(view.iCanvas->height()));
}

}  // namespace

BENCHMARK(BM_Repaint)
    ->ArgNames({"zoom", "largest"})
    ->ArgsProduct({{1, 4, 16}, {bench_export::kA4, bench_export::kLargest}})
    ->Unit(benchmark::kMicrosecond);
