// Every filter on the 300-dpi A4 photo-like page.
#include "PageMaker.h"

#include "imaging/cDIB.h"
#include "imaging/filters/cDIBFilter.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace {

using Run = std::function<void(imaging::cDIBFilter&, imaging::cDIB&)>;

void BM_Filter(benchmark::State& state, const Run& run) {
    // One filter object serves all passes, so whatever state it holds carries over from one to the
    // next.
    imaging::cDIBFilter filter;
    imaging::cDIB page;
    imaging::cDIB texture;
    for (auto _ : state) {
        // Filters change the page in place, so each pass starts from a new copy of the photo;
        // otherwise the second Blur would work on blurred pixels. The clock stops so that the copy
        // is not counted.
        state.PauseTiming();
        bench::CopyPixels(page, bench::PhotoBitmap());
        state.ResumeTiming();
        run(filter, page);
    }
    // Items are pixels, so the reported rate is pixels per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * bench::kPageWidth * bench::kPageHeight);
}

imaging::cDIB& Texture() {
    static imaging::cDIB* texture = [] {
        auto* t = new imaging::cDIB;
        t->Create(64, 64);
        // Sets the first byte of each four-byte pixel to a repeating pattern: 0, 37, 74 and so on,
        // wrapping at 256, so pixel 7 gets 259 - 256 = 3.
        for (int i = 0; i < 64 * 64; ++i) t->lpBits()[4 * i] = static_cast<uint8_t>((i * 37) & 255);
        return t;
    }();
    return *texture;
}

// The call is pasted into a lambda whose parameters are named f and d, so each entry below must
// use those names.
#define FILTER(name, call) \
    BENCHMARK_CAPTURE(BM_Filter, name, Run([](imaging::cDIBFilter& f, imaging::cDIB& d) { call; }))->Unit(benchmark::kMillisecond)

FILTER(Blur, f.Blur(d));
FILTER(Soften, f.Soften(d));
FILTER(Sharpen, f.Sharpen(d));
FILTER(Relieve, f.Relieve(d));
FILTER(Contour, f.Contour(d));
FILTER(Outline, f.Outline(d));
FILTER(Emboss, f.Emboss(d));
FILTER(Engrave, f.Engrave(d));
FILTER(RankFilterMaximum, f.RankFilterMaximum(d));
FILTER(RankFilterMinimum, f.RankFilterMinimum(d));
FILTER(Despeckle, f.Despeckle(d));
FILTER(DespeckleMore, f.DespeckleMore(d));
FILTER(SaltAndPepperRemoval, f.SaltAndPepperRemoval(d));
FILTER(Greys, f.Greys(d));
FILTER(Negative, f.Negative(d));
FILTER(Contrast, f.Contrast(d, 40));
FILTER(Saturation, f.Saturation(d, 40));
FILTER(ShiftRGB, f.ShiftRGB(d, 10, -10, 20));
FILTER(Shift, f.Shift(d, 0x4080C0, 20, 50));
FILTER(ReplaceL, f.ReplaceL(d, 0x4080C0, 0x00FF00, 50, 50));
FILTER(ReplaceHS, f.ReplaceHS(d, 0x4080C0, 0x00FF00, 50, 40, 50));
FILTER(Colorize, f.Colorize(d, 4.0f));
FILTER(Noise, f.Noise(d, 20));
FILTER(Diffuse, f.Diffuse(d, 2, 2));
FILTER(Pixelize, f.Pixelize(d, 8));
FILTER(Scanlines, f.Scanlines(d));
FILTER(Texturize, f.Texturize(d, Texture()));

}  // namespace
