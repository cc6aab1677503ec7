// Palette building, dithering and colour counting on the 300-dpi A4
// photo-like page.
#include "PageMaker.h"

#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"

#include <benchmark/benchmark.h>

namespace {

void CountPage(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * bench::kPageWidth * bench::kPageHeight);
}

// Runs `operation` on a fresh copy of the photo page each time.
template <class Operation>
void OnFreshPage(benchmark::State& state, Operation operation) {
    imaging::cDIB work;
    for (auto _ : state) {
        state.PauseTiming();
        bench::CopyPixels(work, bench::PhotoBitmap());
        state.ResumeTiming();
        operation(work);
    }
    CountPage(state);
}

// An optimal palette of 256 colours, then every pixel mapped to its
// nearest entry without diffusion: the work of ImageMagick's -colors 256.
void BM_CreateOptimal256AndMap(benchmark::State& state) {
    imaging::cDIBPal pal;
    imaging::cDIBDither dither;
    OnFreshPage(state, [&](imaging::cDIB& page) {
        pal.CreateOptimal(page, 256, 8);
        dither.DitherToColorPalette(page, pal, false);
    });
}

void BM_DitherWebSafeDiffused(benchmark::State& state) {
    imaging::cDIBPal pal;
    pal.CreateWebsafe();
    imaging::cDIBDither dither;
    OnFreshPage(state, [&](imaging::cDIB& page) { dither.DitherToColorPalette(page, pal, true); });
}

void BM_DitherBlackAndWhite(benchmark::State& state) {
    imaging::cDIBDither dither;
    OnFreshPage(state, [&](imaging::cDIB& page) { dither.DitherToBlackAndWhite(page, 10); });
}

void BM_CountColors(benchmark::State& state) {
    imaging::cDIBDither dither;
    for (auto _ : state) benchmark::DoNotOptimize(dither.CountColors(bench::PhotoBitmap()));
    CountPage(state);
}

}  // namespace

BENCHMARK(BM_CreateOptimal256AndMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DitherWebSafeDiffused)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DitherBlackAndWhite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountColors)->Unit(benchmark::kMillisecond);
