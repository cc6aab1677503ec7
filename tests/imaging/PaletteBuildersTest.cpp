/*
 * Checks palettes that are built as fixed tables, sampled from a bitmap's pixels, or reduced from
 * a bitmap by an octree. The tests fill a bitmap, run one builder on a palette and compare the
 * entries read back through the colour accessors, or for the sampled case the raw bytes. In the
 * octree results entry 0 is black and the picture's colours start at entry 1, so a palette of n
 * entries has room for n - 1 leaves. Failure cases also look at what the call leaves behind:
 * output arguments, entries and handle.
 */
#include "TestImages.h"
#include "imaging/ImagingErrors.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBPal.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

using imaging::cDIB;
using imaging::cDIBPal;

namespace {

using imaging_test::Rgb;

// The index is narrowed to a byte, so callers must stay within 0 to 255; 256 would read entry 0
// again.
Rgb EntryOf(const cDIBPal& pal, int i) {
    return {pal.rgbR(static_cast<uint8_t>(i)), pal.rgbG(static_cast<uint8_t>(i)), pal.rgbB(static_cast<uint8_t>(i))};
}

std::vector<Rgb> Entries(const cDIBPal& pal) {
    std::vector<Rgb> out;
    for (int i = 0; i < pal.Count(); ++i) out.push_back(EntryOf(pal, i));
    return out;
}

// A picture whose pixels are the given colours, one row.
void Row(cDIB& dib, const std::vector<Rgb>& colours) {
    // A failed assertion here returns from this helper only, and the calling test carries on with
    // whatever the bitmap then holds.
    ASSERT_TRUE(dib.Create(static_cast<int>(colours.size()), 1));
    for (size_t x = 0; x < colours.size(); ++x)
        imaging_test::SetPixel(dib, static_cast<int>(x), 0, static_cast<uint8_t>(colours[x].b),
                               static_cast<uint8_t>(colours[x].g), static_cast<uint8_t>(colours[x].r));
}

}  // namespace

TEST(PaletteBuilders, StandardColours) {
    cDIBPal pal;
    pal.CreateEGA();
    const std::vector<Rgb> ega = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                  {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                  {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                  {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    EXPECT_EQ(Entries(pal), ega);
    // Stored blue first: entry 9 (red) has byte 0 = 0 and byte 2 = 255.
    EXPECT_EQ(pal.PalettePtr()[9].rgbBlue, 0);
    // Reads the same entry as raw bytes, which pins the memory layout as well as the field names.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(pal.PalettePtr() + 9)[2], 255);
}

TEST(PaletteBuilders, WebSafeAndHalftoneEntries) {
    cDIBPal web;
    web.CreateWebsafe();
    ASSERT_EQ(web.Count(), 256);
    // The cases fit a 6 x 6 x 6 cube in steps of 51, red running fastest, with the cube's eight
    // corners left out of the run that starts at entry 8. Cube position 6, (0, 51, 0), has two
    // corners before it and lands at 8 + 6 - 2 = 12; position 36 has four and lands at 40. From
    // 216 a grey ramp climbs by 8, so entry 247 is 31 x 8 = 248.
    const std::pair<int, Rgb> webCases[] = {{8, {51, 0, 0}},       {12, {0, 51, 0}},       {13, {51, 51, 0}},
                                            {40, {0, 0, 51}},      {215, {204, 255, 255}}, {216, {0, 0, 0}},
                                            {217, {8, 8, 8}},      {247, {248, 248, 248}}, {248, {128, 128, 128}},
                                            {255, {255, 255, 255}}};
    for (const auto& [i, c] : webCases) EXPECT_EQ(EntryOf(web, i), c) << "web-safe " << i;

    cDIBPal half;
    half.CreateHalftone();
    ASSERT_EQ(half.Count(), 256);
    // Five levels per channel, 64 apart and red fastest, make 125 entries: green steps every 5,
    // blue every 25. The top level would be 4 x 64 = 256 and is held at 255, so entry 124 is
    // white; 125 is the first entry past the cube.
    const std::pair<int, Rgb> halfCases[] = {{1, {64, 0, 0}}, {5, {0, 64, 0}}, {25, {0, 0, 64}}, {124, {255, 255, 255}}, {125, {0, 0, 0}}};
    for (const auto& [i, c] : halfCases) EXPECT_EQ(EntryOf(half, i), c) << "halftone " << i;
}

TEST(PaletteBuilders, GreyScaleTestPerBuilder) {
    struct Case {
        const char* name;
        void (cDIBPal::*build)();
        int count;
        bool grey;
    };
    const Case cases[] = {{"black and white", &cDIBPal::CreateBlackAndWhite, 2, true},
                          {"EGA", &cDIBPal::CreateEGA, 16, false},
                          {"halftone", &cDIBPal::CreateHalftone, 256, false},
                          {"web-safe", &cDIBPal::CreateWebsafe, 256, false},
                          {"16 greys", &cDIBPal::CreateGreys_016, 16, true},
                          {"256 greys", &cDIBPal::CreateGreys_256, 256, true}};
    for (const Case& c : cases) {
        cDIBPal pal;
        (pal.*c.build)();
        EXPECT_EQ(pal.Count(), c.count) << c.name;
        EXPECT_EQ(pal.IsGreyScale(), c.grey) << c.name;
        EXPECT_NE(pal.hPal(), 0u) << c.name;
    }
    // A palette with no entries does not count as grey, although it holds no coloured entry
    // either.
    cDIBPal empty;
    EXPECT_FALSE(empty.IsGreyScale());
    cDIBPal greys;
    greys.CreateGreys_016();
    EXPECT_EQ(EntryOf(greys, 15), (Rgb{255, 255, 255}));
    // Sixteen greys are 255 / 15 = 17 apart, so entry 3 is 51.
    EXPECT_EQ(EntryOf(greys, 3), (Rgb{51, 51, 51}));
}

TEST(PaletteBuilders, SampledPalettes) {
    cDIB empty;
    cDIBPal pal;
    pal.CreateFastOptimal_256(empty);
    ASSERT_EQ(pal.Count(), 256);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(EntryOf(pal, i), (Rgb{0, 0, 0})) << i;

    // A 4 x 4 source gives its own pixels in storage order, fourth bytes too.
    cDIB source;
    ASSERT_TRUE(source.Create(4, 4));
    imaging_test::FillRandom(source, 9);
    pal.CreateFastOptimal_016(source);
    ASSERT_EQ(pal.Count(), 16);
    // 16 entries of 4 bytes are 64 bytes. Comparing memory rather than colours brings the fourth
    // byte into the check.
    EXPECT_EQ(std::memcmp(pal.PalettePtr(), source.lpBits(), 64), 0);
}

TEST(PaletteBuilders, ClosestColourAsksTheHandleWithRedAndBlueExchanged) {
    cDIBPal pal;
    pal.CreateWebsafe();
    // The outputs start at 1, a value the expected colour does not contain, so one left unwritten
    // would show.
    uint8_t r = 1, g = 1, b = 1, index = 1;
    pal.ClosestColor(60, 5, 250, r, g, b, index);  // nearest: (51, 0, 255)
    EXPECT_EQ((Rgb{r, g, b}), (Rgb{51, 0, 255}));
    EXPECT_EQ(EntryOf(pal, index), (Rgb{51, 0, 255}));

    cDIBPal noHandle;
    // Gives the palette entries but no handle, so the lookup throws before it writes to any
    // output.
    noHandle.InitializePalette(2);
    r = g = b = index = 7;
    EXPECT_THROW(noHandle.ClosestColor(1, 2, 3, r, g, b, index), imaging::Overflow);
    EXPECT_EQ((std::vector<int>{r, g, b, index}), (std::vector<int>{7, 7, 7, 7}));
}

TEST(OctreePalette, OneColour) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(5, 3, platform::gdi::RGB(30, 60, 90)));
    cDIBPal pal;
    pal.CreateOptimal(dib, 16, 8);
    ASSERT_EQ(pal.Count(), 16);
    EXPECT_EQ(EntryOf(pal, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(EntryOf(pal, 1), (Rgb{30, 60, 90}));
    for (int i = 2; i < 16; ++i) EXPECT_EQ(EntryOf(pal, i), (Rgb{0, 0, 0})) << i;
}

TEST(OctreePalette, SplitAtTheMiddleGoesLow) {
    // At depth 1 the colours split at 128 only: 128 is not greater than
    // 128, so it shares a leaf with 127, apart from 129.
    cDIB dib;
    Row(dib, {{128, 128, 128}, {129, 129, 129}});
    cDIBPal pal;
    pal.CreateOptimal(dib, 3, 1);
    EXPECT_EQ(Entries(pal), (std::vector<Rgb>{{0, 0, 0}, {128, 128, 128}, {129, 129, 129}}));

    Row(dib, {{127, 127, 127}, {128, 128, 128}});
    pal.CreateOptimal(dib, 3, 1);  // one leaf: the mean 127.5 goes to the even 128
    EXPECT_EQ(Entries(pal), (std::vector<Rgb>{{0, 0, 0}, {128, 128, 128}, {0, 0, 0}}));
}

TEST(OctreePalette, MostUsedColoursComeFirstAndMergesAverage) {
    cDIB dib;
    // Used once, twice and three times, in the reverse of the expected order, so ordering by first
    // appearance would fail.
    Row(dib, {{10, 10, 10}, {250, 10, 10}, {250, 10, 10}, {10, 250, 250}, {10, 250, 250}, {10, 250, 250}});
    cDIBPal pal;
    pal.CreateOptimal(dib, 8, 8);
    EXPECT_EQ(EntryOf(pal, 1), (Rgb{10, 250, 250}));
    EXPECT_EQ(EntryOf(pal, 2), (Rgb{250, 10, 10}));
    EXPECT_EQ(EntryOf(pal, 3), (Rgb{10, 10, 10}));

    // Two close greys share a leaf once the palette is too small for both.
    Row(dib, {{100, 100, 100}, {101, 101, 101}, {200, 0, 0}});
    pal.CreateOptimal(dib, 3, 8);
    EXPECT_EQ(Entries(pal), (std::vector<Rgb>{{0, 0, 0}, {100, 100, 100}, {200, 0, 0}}));  // 100.5 to even
}

// A merged leaf's entry is the mean of the colours its branch gathered,
// not of the colours nearest to it: 100 and 126 share a branch (both below
// 128) and so a leaf of mean 113, though 126 lies nearer to 130, which
// keeps a leaf of its own.
TEST(OctreePalette, MergedLeavesTakeTheMeanOfTheirBranch) {
    cDIB dib;
    // Three entries leave two leaves for three colours, which forces one merge: (100 + 126) / 2 =
    // 113.
    Row(dib, {{100, 100, 100}, {126, 126, 126}, {130, 130, 130}});
    cDIBPal pal;
    pal.CreateOptimal(dib, 3, 8);
    EXPECT_EQ(Entries(pal), (std::vector<Rgb>{{0, 0, 0}, {113, 113, 113}, {130, 130, 130}}));
}

TEST(OctreePalette, WhitePageDoesNotOverflowTheSums) {
    cDIB page;
    // All pixels fall in one leaf, whose sum per channel is 8,699,840 x 255 = 2,218,459,200, past
    // the signed 32-bit limit of 2,147,483,647.
    ASSERT_TRUE(page.Create(2480, 3508, platform::gdi::RGB(255, 255, 255)));  // 8.7 million white pixels
    cDIBPal pal;
    pal.CreateOptimal(page, 256, 8);
    EXPECT_EQ(EntryOf(pal, 1), (Rgb{255, 255, 255}));
    EXPECT_EQ(EntryOf(pal, 2), (Rgb{0, 0, 0}));
}

TEST(OctreePalette, TooManyLeavesFailWithThePaletteUnchanged) {
    cDIB spread;  // one colour in each of the root's eight children
    Row(spread, {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}});
    // Eight leaves and the black entry need 9 places, and colours in different children of the
    // root cannot be merged below that. Each size gets a fresh palette, so every failure is
    // compared with an intact EGA table.
    for (int size : {1, 4, 0, -3}) {
        cDIBPal pal;
        pal.CreateEGA();
        const platform::gdi::HPALETTE handle = pal.hPal();
        EXPECT_THROW(pal.CreateOptimal(spread, size, 8), imaging::OutOfRange) << size;
        EXPECT_EQ(pal.Count(), 16);
        EXPECT_EQ(EntryOf(pal, 9), (Rgb{255, 0, 0}));
        // The same handle as before shows that the failed call did not replace it.
        EXPECT_EQ(pal.hPal(), handle);
    }
    cDIBPal pal;
    pal.CreateOptimal(spread, 9, 8);  // room for all eight
    EXPECT_EQ(pal.Count(), 9);
}

TEST(OctreePalette, DepthLimits) {
    cDIB one;
    ASSERT_TRUE(one.Create(1, 1, platform::gdi::RGB(5, 6, 7)));
    cDIB many;
    ASSERT_TRUE(many.Create(16, 16));
    imaging_test::FillRandom(many, 2);
    cDIBPal pal;
    EXPECT_THROW(pal.CreateOptimal(one, 16, 0), imaging::OutOfRange);   // at the first pixel
    EXPECT_THROW(pal.CreateOptimal(one, 16, 10), imaging::OutOfRange);
    // Depths outside 0 to 255 raise Overflow, while 0 and 10 fit a byte and raise OutOfRange.
    EXPECT_THROW(pal.CreateOptimal(one, 16, 256), imaging::Overflow);
    EXPECT_THROW(pal.CreateOptimal(one, 16, -1), imaging::Overflow);
    pal.CreateOptimal(one, 16, 9);  // no merge needed: depth 9 works
    EXPECT_EQ(EntryOf(pal, 1), (Rgb{5, 6, 7}));
    EXPECT_THROW(pal.CreateOptimal(many, 16, 9), imaging::OutOfRange);  // at the first merge
    // The palette that has just been through the failed calls is used again, and a depth of 8 can
    // merge the random pixels down to the 16 entries asked for.
    pal.CreateOptimal(many, 16, 8);
    EXPECT_EQ(pal.Count(), 16);
}
