/*
 * Checks the noise, diffuse, pixelize, scanline and texture filters in two ways. Small pictures
 * with results worked out by hand come first, along with progress events and refused parameters;
 * later tests compute the expected picture with their own plain version of each rule and compare
 * it with the filter's output on random pictures. A Snapshot taken before the filter runs is the
 * starting point for that expected picture. For the random filters both sides start from the same
 * seed, so the number and order of draws have to agree as well as the arithmetic.
 */
#include "FilterTestSupport.h"
#include "imaging/ImagingErrors.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

using namespace filter_test;
using imaging_test::EventLog;

TEST(EffectFilters, NoiseAndDiffuseAtZeroChangeNothing) {
    cDIB dib;
    RandomPicture(dib, 9, 7, 10);
    const Snapshot before(dib);
    cDIBFilter f;
    f.Noise(dib, 0);
    f.Diffuse(dib, 0, 0);
    EXPECT_TRUE(Snapshot(dib) == before);
}

TEST(EffectFilters, NoiseVisitsEveryStepthPixel) {
    // A step of 0 is treated as 1, so the second round expects all 16 pixels to be visited.
    for (const int step : {2, 0}) {
        cDIB dib;
        imaging_test::FillGrey(dib, 4, 4, 128);
        cDIBFilter f;
        EventLog log;
        f.SetListener(&log);
        f.Noise(dib, 100, step);
        const int effective = step < 1 ? 1 : step;
        int changed = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const Bgra p = imaging_test::Pixel(dib, x, y);
                EXPECT_TRUE(p.b == p.g && p.g == p.r);  // one offset for the three channels
                const bool visited = x % effective == 0 && y % effective == 0;
                if (!visited) {
                    EXPECT_EQ(p.b, 128) << x << "," << y;
                }
                // Counts changed pixels against loose bounds, because a random offset may round to
                // 0 and leave a visited pixel at 128. Step 2 visits 4 pixels, of which at least 2
                // must change; step 1 visits 16, of which at least 9 must.
                changed += p.b != 128;
            }
        EXPECT_GT(changed, effective == 2 ? 1 : 8);
        // Progress carries the index of each visited row, not a running count: step 2 on four rows
        // reports 0 and 2.
        EXPECT_EQ(log.progress, effective == 2 ? (std::vector<int32_t>{0, 2}) : (std::vector<int32_t>{0, 1, 2, 3}));
    }
}

TEST(EffectFilters, DiffuseTakesColoursFromNearbyPixelsOnly) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(20, 15));
    {
        // Each pixel stores its own coordinates as its colour, so after the filter the colour
        // tells where it came from. The largest values, 19 and 14, fit a byte. The block ends the
        // view before the filter works on the picture.
        imaging::PixelView v = imaging::MapDIBArray(dib);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x) v(x, y) = Bgra{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 0};
    }
    cDIBFilter f;
    f.Diffuse(dib, 3, 2);
    int moved = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            const Bgra p = imaging_test::Pixel(dib, x, y);  // blue = source x, green = source y
            ASSERT_LE(std::abs(p.b - x), 3);
            ASSERT_LE(std::abs(p.g - y), 2);
            moved += p.b != x || p.g != y;
        }
    // Away from the edges a pixel keeps its colour only if both offsets round to 0, so far more
    // than 100 of the 300 should move. The bound keeps a filter that does nothing from passing.
    EXPECT_GT(moved, 100);
}

TEST(EffectFilters, PixelizeBlocksAreTheirMeans) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(3, 3));
    const int values[3][3] = {{10, 20, 30}, {40, 51, 60}, {70, 80, 90}};  // [y][x], y from the bottom
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const auto v = static_cast<uint8_t>(values[y][x]);
            imaging_test::SetPixel(dib, x, y, v, v, v);
        }
    cDIBFilter f;
    f.Pixelize(dib, 2);
    // Blocks start at the bottom left, and those cut by the right or top edge average just the
    // pixels they have. The division drops the fraction: 121 / 4 gives 30.
    const int expected[3][3] = {{30, 30, 45}, {30, 30, 45}, {75, 75, 90}};  // (10+20+40+51)\4, (30+60)\2, (70+80)\2, 90
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(Channel(dib, x, y, 1), expected[y][x]) << x << "," << y;

    RandomPicture(dib, 5, 4, 3);
    const Snapshot before(dib);
    // With blocks of one pixel each mean is the pixel itself.
    f.Pixelize(dib, 1);
    EXPECT_TRUE(Snapshot(dib) == before);
}

TEST(EffectFilters, ScanlinesBrightenAndDarkenAlternateRows) {
    cDIB dib;
    imaging_test::FillGrey(dib, 3, 5, 100);
    // This pixel lies in a brightened row, where 220 x 1.2 = 264 has to stop at 255 instead of
    // wrapping to 8.
    imaging_test::SetPixel(dib, 0, 2, 220, 220, 220);
    cDIBFilter f;
    EventLog log;
    f.SetListener(&log);
    f.Scanlines(dib);
    EXPECT_EQ(Channel(dib, 1, 0, 0), 120);
    EXPECT_EQ(Channel(dib, 1, 1, 0), 80);
    EXPECT_EQ(Channel(dib, 0, 2, 0), 255);
    EXPECT_EQ(Channel(dib, 1, 4, 0), 100);  // odd height: the top row stays
    // Rows are handled in pairs and each event carries the lower row of its pair: 0 for rows 0 and
    // 1, 2 for rows 2 and 3.
    EXPECT_EQ(log.progress, (std::vector<int32_t>{0, 2}));

    RandomPicture(dib, 4, 4, 1);
    const Snapshot before(dib);
    f.Scanlines(dib, 0, 0);
    EXPECT_TRUE(Snapshot(dib) == before);
}

TEST(EffectFilters, TexturizeByTheTexturesBlue) {
    struct Case {
        uint8_t texture, picture, result;
    };
    // The result is picture x blue / 127.5 + blue - 128, held to 0..255. Blue 255 over 50 gives
    // 100 + 127 = 227, and over 64 exactly 255; blue 0 gives -128 and so 0; blue 128 over 100
    // gives 100.39, rounded to 100.
    for (const Case c : {Case{0, 200, 0}, Case{255, 50, 227}, Case{255, 64, 255}, Case{128, 100, 100}}) {
        cDIB dib, texture;
        imaging_test::FillGrey(dib, 6, 5, c.picture);
        ASSERT_TRUE(texture.Create(4, 3, platform::gdi::RGB(9, 9, c.texture)));  // green and red are not used
        cDIBFilter f;
        f.Texturize(dib, texture);
        EXPECT_EQ(Channel(dib, 5, 4, 1), c.result) << int(c.texture) << " over " << int(c.picture);
    }
}

TEST(EffectFilters, TexturizeProgressPerTile) {
    cDIB dib, texture;
    RandomPicture(dib, 7, 11, 1);
    RandomPicture(texture, 7, 11, 2);
    cDIBFilter f;
    EventLog log;
    f.SetListener(&log);
    f.Texturize(dib, texture);
    EXPECT_EQ(log.progress, std::vector<int32_t>{5});  // one tile of two: 10 / 2
    EXPECT_EQ(log.ends, 1);
}

TEST(EffectFilters, ParametersWithoutADivisorAreRefusedBeforeAnyChange) {
    cDIB texture;  // never created: no bitmap and no size
    cDIB stale;    // created and destroyed: a size but no bitmap
    stale.Create(3, 3);
    stale.Destroy();
    ExpectRefusedBeforeAnyChange<imaging::DivisionByZero>({"Pixelize 0", [](cDIBFilter& f, cDIB& d) { f.Pixelize(d, 0); }});
    ExpectRefusedBeforeAnyChange<imaging::DivisionByZero>({"Pixelize -2", [](cDIBFilter& f, cDIB& d) { f.Pixelize(d, -2); }});
    ExpectRefusedBeforeAnyChange<imaging::DivisionByZero>(
        {"Texturize empty", [&](cDIBFilter& f, cDIB& d) { f.Texturize(d, texture); }});
    // The destroyed texture still reports 3 x 3, so there is a size to divide by and the refusal
    // has a different type from that of the texture never created.
    ExpectRefusedBeforeAnyChange<imaging::OutOfRange>(
        {"Texturize destroyed", [&](cDIBFilter& f, cDIB& d) { f.Texturize(d, stale); }});
    // Darkening is held at 0 but has no upper bound. Black -1 makes the factor 1.01, and 255 x
    // 1.01 = 257.55 does not fit a byte.
    ExpectRefusedBeforeAnyChange<imaging::Overflow>(
        {"Scanlines black -1", [](cDIBFilter& f, cDIB& d) { f.Scanlines(d, -1, 20); }});
    // Brightening is held at 255 but has no lower bound. White -101 makes the factor -0.01, which
    // takes bright values below 0.
    ExpectRefusedBeforeAnyChange<imaging::Overflow>(
        {"Scanlines white -101", [](cDIBFilter& f, cDIB& d) { f.Scanlines(d, 20, -101); }});
    cDIB dib;
    RandomPicture(dib, 5, 6, 9);
    cDIBFilter f;
    // Black 0 leaves the factor at 1 and white -100 makes it 0, so both tables just stay within a
    // byte.
    f.Scanlines(dib, 0, -100);  // the extremes that still work
}

namespace {

// The filters' random numbers: a 24-bit fraction of each draw of the
// standard generator.
struct Draws {
    explicit Draws(uint32_t seed) : gen(seed) {}
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1: the
    // largest is 16777215 / 16777216.
    double Next() { return static_cast<float>(gen() >> 8) * (1.0f / 16777216.0f); }
    std::mt19937 gen;
};

// Takes 64 bits so that a sum can be passed in before it is narrowed.
int Clamp255(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, 255)); }

}  // namespace

TEST(EffectFilters, NoiseAndDiffuseMatchTheRulesDrawForDraw) {
    cDIB dib;
    RandomPicture(dib, 13, 9, 21);
    Snapshot expected(dib);
    // Level 0 changes nothing but draws its numbers all the same.
    cDIBFilter f;
    // Seeded once for both Noise calls: the second continues the sequence where the first stopped.
    f.SetRandomSeed(77);
    f.Noise(dib, 0, 2);
    f.Noise(dib, 30, 3);
    Draws draws(77);
    // Step 2 visits columns 0 to 12 (7 of them) and rows 0 to 8 (5), with one draw for each pixel.
    // Skipping a wrong number here would shift all the later offsets.
    for (int i = 0; i < 7 * 5; ++i) draws.Next();  // the pixels of step 2
    for (int y = 0; y < 9; y += 3)
        for (int x = 0; x < 13; x += 3) {
            // Level 30 spreads the draw over -30 to 30: 0 gives -30 and 0.5 gives 0. One draw
            // serves the three channels, and the loops must go along each row from the bottom up
            // to match the filter's order.
            const auto d = static_cast<int>(std::nearbyint(draws.Next() * 60 - 30));
            Bgra& p = expected.pixels[static_cast<size_t>(y) * 13 + x];
            p.b = static_cast<uint8_t>(Clamp255(p.b + d));
            p.g = static_cast<uint8_t>(Clamp255(p.g + d));
            p.r = static_cast<uint8_t>(Clamp255(p.r + d));
        }
    EXPECT_TRUE(Snapshot(dib) == expected) << "Noise";

    RandomPicture(dib, 13, 9, 22);
    // Diffuse reads its colours from the unchanged picture, so the source is kept apart from the
    // picture being built; otherwise a pixel already replaced could be picked up again.
    const Snapshot before(dib);
    expected = before;
    f.SetRandomSeed(5);
    f.Diffuse(dib, 0, 0);
    f.Diffuse(dib, 2, 3, 2);
    Draws diffuse(5);
    // The call with zero ranges still takes two numbers for each of the 13 x 9 pixels, 234 in all.
    for (int i = 0; i < 2 * 13 * 9; ++i) diffuse.Next();
    for (int y = 0; y < 9; y += 2)
        for (int x = 0; x < 13; x += 2) {
            // The first draw is for x and the second for y. Declarators are evaluated from left to
            // right, so the order is fixed; as two arguments of one call it would not be.
            const double u1 = diffuse.Next(), u2 = diffuse.Next();
            // The position is added before rounding because halves go to the even number. With u1
            // = 0.125, x = 2 gives 0.5 and then 0, two to the left, but x = 3 gives 1.5 and then
            // 2, just one to the left. Positions outside the picture move to its edge.
            const int nx = std::clamp(static_cast<int>(std::nearbyint(u1 * 4 + x - 2)), 0, 12);
            const int ny = std::clamp(static_cast<int>(std::nearbyint(u2 * 6 + y - 3)), 0, 8);
            Bgra& p = expected.pixels[static_cast<size_t>(y) * 13 + x];
            p.b = before(nx, ny).b;
            p.g = before(nx, ny).g;
            p.r = before(nx, ny).r;
        }
    EXPECT_TRUE(Snapshot(dib) == expected) << "Diffuse";
}

TEST(EffectFilters, PixelizeMatchesTheBlockMeansOnRandomPictures) {
    // Sizes 3 and 4 both leave cut blocks at the right and top of an 11 x 10 picture; 20 makes the
    // whole picture a single block.
    for (const int size : {3, 4, 20}) {
        cDIB dib;
        RandomPicture(dib, 11, 10, static_cast<uint32_t>(size));
        const Snapshot s(dib);
        cDIBFilter f;
        f.Pixelize(dib, size);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 11; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Integer division finds the block's first pixel: x = 7 with size 3 gives 3 x
                    // 2 = 6.
                    const int x0 = size * (x / size), y0 = size * (y / size);
                    int sum = 0, n = 0;
                    for (int bx = x0; bx < std::min(x0 + size, 11); ++bx)
                        for (int by = y0; by < std::min(y0 + size, 10); ++by) sum += s.C(bx, by, c), ++n;
                    // n counts the pixels actually inside the picture, so a cut block is not
                    // darkened by dividing by size x size.
                    ASSERT_EQ(Channel(dib, x, y, c), sum / n) << size << " at " << x << "," << y;
                }
    }
}

TEST(EffectFilters, ScanlinesMatchTheTablesOnRandomPictures) {
    // Levels whose factors round the same in every arithmetic, and levels
    // (50: 1.5 x an odd value ends in exactly a half) where only the rule's
    // own rounding, halves to even, gives the right value.
    for (const auto& [black, white] :
         std::vector<std::pair<int, int>>{{20, 20}, {0, 0}, {50, 50}, {7, 33}, {100, 100}, {150, -100}, {0, 900}}) {
        cDIB dib;
        RandomPicture(dib, 37, 7, static_cast<uint32_t>(black * 1000 + white + 5000));
        Snapshot expected(dib);
        // The factors are rounded to float, but the products are taken in double, where a float
        // times a byte is exact. The only rounding left is nearbyint's: with 1.5, 1 becomes 2
        // (from 1.5) and 3 becomes 4 (from 4.5).
        const auto wF = static_cast<float>(white / 100.0 + 1);
        const auto bF = static_cast<float>(1 - black / 100.0);
        auto brighter = [&](int v) {
            const double w = static_cast<double>(wF) * v;
            return static_cast<uint8_t>(w > 255 ? 255 : std::nearbyint(w));
        };
        auto darker = [&](int v) {
            const double b = static_cast<double>(bF) * v;
            return static_cast<uint8_t>(b < 0 ? 0 : std::nearbyint(b));
        };
        // Stops when a row has no partner above it, so row 6 of the 7 keeps its colours.
        for (int y = 0; y + 1 < 7; y += 2)
            for (int x = 0; x < 37; ++x) {
                Bgra& low = expected.pixels[static_cast<size_t>(y) * 37 + x];
                Bgra& high = expected.pixels[static_cast<size_t>(y + 1) * 37 + x];
                low.b = brighter(low.b), low.g = brighter(low.g), low.r = brighter(low.r);
                high.b = darker(high.b), high.g = darker(high.g), high.r = darker(high.r);
            }
        cDIBFilter f;
        f.Scanlines(dib, black, white);
        EXPECT_TRUE(Snapshot(dib) == expected) << black << " " << white;
    }
}

TEST(EffectFilters, TexturizeMatchesTheRuleOnRandomPictures) {
    // Textures narrower, wider and as wide as a run of pixels, and tiles
    // cut at the picture's edges.
    for (const auto& [tw, th] : std::vector<std::pair<int, int>>{{1, 1}, {5, 4}, {7, 3}, {64, 2}, {41, 13}}) {
        cDIB dib, texture;
        RandomPicture(dib, 41, 13, static_cast<uint32_t>(tw * 100 + th));
        RandomPicture(texture, tw, th, static_cast<uint32_t>(tw + th));
        const Snapshot t(texture);
        Snapshot expected(dib);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 41; ++x) {
                // Tiles repeat from the bottom left corner: with a 5 x 4 texture, pixel (7, 6)
                // reads texel (2, 2).
                const int blue = t(x % tw, y % th).b;
                const auto k = static_cast<float>(blue / 127.5);
                Bgra& p = expected.pixels[static_cast<size_t>(y) * 41 + x];
                for (uint8_t Bgra::*ch : {&Bgra::b, &Bgra::g, &Bgra::r})
                    p.*ch = static_cast<uint8_t>(
                        Clamp255(static_cast<int64_t>(std::nearbyint(static_cast<double>(static_cast<float>(p.*ch) * k) + (blue - 128)))));
            }
        cDIBFilter f;
        f.Texturize(dib, texture);
        EXPECT_TRUE(Snapshot(dib) == expected) << tw << " x " << th;
    }
}
