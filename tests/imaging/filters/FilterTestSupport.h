/*
 * Supplies the filter tests with pictures, snapshots and a table of runnable filters. A test fills
 * a cDIB through RandomPicture, copies it into a Snapshot, runs a NamedFilter and compares the
 * bitmap with that copy. Snapshot owns its pixels, so it stays valid while the filter writes to
 * the bitmap. ExpectRefusedBeforeAnyChange packs the same steps for calls that must throw.
 */
#pragma once
#include "imaging/TestImages.h"
#include "imaging/cDIB.h"
#include "imaging/filters/cDIBFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace filter_test {

using imaging::Bgra;
using imaging::cDIB;
using imaging::cDIBFilter;

// The pixels of a bitmap as they were at one moment; (x, y) as in the
// picture (y = stored row, 0 at the bottom).
struct Snapshot {
    // The view is local to the constructor, so it is gone by the time the copy is used, and
    // MappedViews can be expected to be 0 afterwards.
    explicit Snapshot(cDIB& dib) : width(dib.Width()), height(dib.Height()) {
        const imaging::PixelView v = imaging::MapDIBArray(dib);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(v(x, y));
    }
    // Rows lie one after another as the constructor pushed them: with width 19, (2, 1) is index
    // 21. Nothing checks the range, so callers keep x and y inside the picture.
    const Bgra& operator()(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Channel 0 blue, 1 green, 2 red.
    int C(int x, int y, int channel) const {
        const Bgra& p = (*this)(x, y);
        return channel == 0 ? p.b : channel == 1 ? p.g : p.r;
    }
    bool operator==(const Snapshot& o) const {
        // The sizes are compared first because std::equal gets no end for the second range and
        // would read past a shorter one.
        return width == o.width && height == o.height &&
               std::equal(pixels.begin(), pixels.end(), o.pixels.begin(), [](const Bgra& a, const Bgra& b) {
                   return a.b == b.b && a.g == b.g && a.r == b.r && a.a == b.a;
               });
    }
    int width, height;
    std::vector<Bgra> pixels;
};

// Reads the bitmap as it is now, where Snapshot::C reads the saved copy; the channel numbers are
// the same.
inline int Channel(cDIB& dib, int x, int y, int channel) {
    const Bgra p = imaging_test::Pixel(dib, x, y);
    return channel == 0 ? p.b : channel == 1 ? p.g : p.r;
}

// Tests rely on one seed and size giving the same picture again, as when a second bitmap has to
// start out equal.
inline void RandomPicture(cDIB& dib, int w, int h, uint32_t seed) {
    dib.Create(w, h);
    imaging_test::FillRandom(dib, seed);
}

// Every filter with its default parameters (colour ones with typical
// values), by name.
struct NamedFilter {
    std::string name;
    std::function<void(cDIBFilter&, cDIB&)> run;
};

// Runs the filter on a random picture and expects it to fail with E
// before anything changed: the same pixels, no event, no view left.
template <class E>
void ExpectRefusedBeforeAnyChange(const NamedFilter& filter) {
    cDIB dib;
    RandomPicture(dib, 6, 5, 12);
    const Snapshot before(dib);
    cDIBFilter f;
    imaging_test::EventLog log;
    f.SetListener(&log);
    // E has to be the thrown type or a base of it. The checks below still run if this one fails,
    // as EXPECT does not leave the function.
    EXPECT_THROW(filter.run(f, dib), E) << filter.name;
    EXPECT_TRUE(Snapshot(dib) == before) << filter.name;
    EXPECT_TRUE(log.progress.empty()) << filter.name;
    EXPECT_EQ(log.ends, 0) << filter.name;
    EXPECT_EQ(dib.MappedViews(), 0) << filter.name;
}

inline std::vector<NamedFilter> AllFilters() {
    return {
        {"Blur", [](cDIBFilter& f, cDIB& d) { f.Blur(d); }},
        {"Soften", [](cDIBFilter& f, cDIB& d) { f.Soften(d); }},
        {"Sharpen", [](cDIBFilter& f, cDIB& d) { f.Sharpen(d); }},
        {"Relieve", [](cDIBFilter& f, cDIB& d) { f.Relieve(d); }},
        {"Contour", [](cDIBFilter& f, cDIB& d) { f.Contour(d); }},
        {"Outline", [](cDIBFilter& f, cDIB& d) { f.Outline(d); }},
        {"Emboss", [](cDIBFilter& f, cDIB& d) { f.Emboss(d); }},
        {"Engrave", [](cDIBFilter& f, cDIB& d) { f.Engrave(d); }},
        {"RankFilterMaximum", [](cDIBFilter& f, cDIB& d) { f.RankFilterMaximum(d); }},
        {"RankFilterMinimum", [](cDIBFilter& f, cDIB& d) { f.RankFilterMinimum(d); }},
        {"Despeckle", [](cDIBFilter& f, cDIB& d) { f.Despeckle(d); }},
        {"DespeckleMore", [](cDIBFilter& f, cDIB& d) { f.DespeckleMore(d); }},
        {"SaltAndPepperRemoval", [](cDIBFilter& f, cDIB& d) { f.SaltAndPepperRemoval(d); }},
        {"Greys", [](cDIBFilter& f, cDIB& d) { f.Greys(d); }},
        {"Negative", [](cDIBFilter& f, cDIB& d) { f.Negative(d); }},
        {"Contrast", [](cDIBFilter& f, cDIB& d) { f.Contrast(d, 60); }},
        {"Saturation", [](cDIBFilter& f, cDIB& d) { f.Saturation(d, 50); }},
        {"ShiftRGB", [](cDIBFilter& f, cDIB& d) { f.ShiftRGB(d, 20, -30, 40); }},
        {"Shift", [](cDIBFilter& f, cDIB& d) { f.Shift(d, 0x808080, 30, 60); }},
        {"ReplaceL", [](cDIBFilter& f, cDIB& d) { f.ReplaceL(d, 0x808080, 0x0000FF, 60, 30); }},
        {"ReplaceHS", [](cDIBFilter& f, cDIB& d) { f.ReplaceHS(d, 0x2040C0, 0x00FF00, 60, 40, 50); }},
        {"Colorize", [](cDIBFilter& f, cDIB& d) { f.Colorize(d, 4.0f); }},
        {"Noise", [](cDIBFilter& f, cDIB& d) { f.Noise(d, 20); }},
        {"Diffuse", [](cDIBFilter& f, cDIB& d) { f.Diffuse(d, 3, 2); }},
        {"Pixelize", [](cDIBFilter& f, cDIB& d) { f.Pixelize(d, 3); }},
        {"Scanlines", [](cDIBFilter& f, cDIB& d) { f.Scanlines(d); }},
        {"Texturize", [](cDIBFilter& f, cDIB& d) {
             // The texture lives until Texturize has returned. At 5 x 4 it is smaller than some
             // test pictures and larger than others.
             cDIB texture;
             texture.Create(5, 4);
             imaging_test::FillRandom(texture, 77);
             f.Texturize(d, texture);
         }},
    };
}

}  // namespace filter_test
