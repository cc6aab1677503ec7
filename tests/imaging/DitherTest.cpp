/*
 * Holds the dithers to pictures of a few pixels whose results can be worked out by hand:
 * thresholds, the passing of errors, packed indices, progress events, refusals and colour counts.
 * A test sets up a cDIB and a palette, runs a cDIBDither, and reads back the changed pixels
 * through Greys or Pixel and the indices through Indices. The dither overwrites its picture, so
 * tests that run it twice fill the picture again in between. Rows are addressed in stored order
 * throughout.
 */
#include "TestImages.h"
#include "imaging/ImagingErrors.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "platform/gdi/IndexPacking.h"

#include <gtest/gtest.h>
#include <vector>

using imaging::cDIB;
using imaging::cDIBDither;
using imaging::cDIBPal;
using imaging_test::EventLog;

namespace {

// Lets a test call BuildLogPalette after setting entries by hand. DitherToColorPalette throws
// Overflow for a 16-entry palette that was only initialized, as a test below shows, while the grey
// dither works without this step.
struct BuildablePal : cDIBPal {
    void Build() { BuildLogPalette(); }
};

// Greys of a bitmap (blue channel) along a row of stored row y.
std::vector<int> Greys(cDIB& dib, int y) {
    // Blue alone is enough, because the dithers checked this way write the same value to blue,
    // green and red.
    std::vector<int> out;
    for (int x = 0; x < dib.Width(); ++x) out.push_back(imaging_test::Pixel(dib, x, y).b);
    return out;
}

std::vector<unsigned> Indices(const cDIBDither& d, int y) {
    const imaging::PalIDRows rows = d.PalID();
    std::vector<unsigned> out;
    for (int x = 0; x < rows.Width; ++x) out.push_back(platform::gdi::IndexAt(rows.Row(y), x, rows.BitsPerPixel));
    return out;
}

// Creates the picture anew, so calling it again on the same cDIB also undoes an earlier dither.
void GreyRow(cDIB& dib, const std::vector<int>& greys) {
    ASSERT_TRUE(dib.Create(static_cast<int>(greys.size()), 1));
    for (size_t x = 0; x < greys.size(); ++x) {
        const auto v = static_cast<uint8_t>(greys[x]);
        imaging_test::SetPixel(dib, static_cast<int>(x), 0, v, v, v);
    }
}

}  // namespace

TEST(BlackAndWhiteDither, FlatPictures) {
    struct Case {
        uint8_t grey;
        int firstPixel;
        bool allWhite;
    };
    // For grey 0 the mean is 0 and no clamped value lies below it, so the large negative errors
    // cannot turn a pixel black. Grey 255 makes no error. Grey 100 starts white with an error of
    // -155, which darkens later pixels, so only its first pixel is foretold.
    for (const Case c : {Case{0, 255, true}, Case{255, 255, true}, Case{100, 255, false}}) {
        cDIB dib;
        imaging_test::FillGrey(dib, 6, 5, c.grey);
        cDIBDither d;
        d.DitherToBlackAndWhite(dib, 10);
        EXPECT_EQ(imaging_test::Pixel(dib, 0, 0).b, c.firstPixel) << int(c.grey);  // equal to the mean is white
        for (int y = 0; c.allWhite && y < 5; ++y) EXPECT_EQ(Greys(dib, y), std::vector<int>(6, 255)) << int(c.grey);
    }
}

TEST(BlackAndWhiteDither, TheLastColumnAndRowReceiveNoErrorFromBeyondThem) {
    // 3 x 1 of grey 100: pixel 0 is white and passes -29 to pixel 1, which
    // turns black; nothing reaches the last column from its row.
    cDIB row;
    GreyRow(row, {100, 100, 100});
    cDIBDither d;
    // The error is 100 - 255 = -155, and -155 x 8 / 42 = -29 leaves pixel 1 at 71, below the mean
    // of 100. Pixel 2 still holds 100 and turns white.
    d.DitherToBlackAndWhite(row, 10);
    EXPECT_EQ(Greys(row, 0), (std::vector<int>{255, 0, 255}));
    EXPECT_EQ(Indices(d, 0), (std::vector<unsigned>{1, 0, 1}));

    // 1 x 2: the last stored row receives nothing from the row before it.
    cDIB column;
    ASSERT_TRUE(column.Create(1, 2, platform::gdi::RGB(100, 100, 100)));
    // If the error were passed down, the second pixel would stand at 71 and turn black.
    d.DitherToBlackAndWhite(column, 10);
    EXPECT_EQ(imaging_test::Pixel(column, 0, 1).b, 255);
}

TEST(BlackAndWhiteDither, EventsAndAZeroWeight) {
    cDIB dib;
    imaging_test::FillGrey(dib, 3, 3, 90);
    cDIBDither d;
    EventLog log;
    d.SetListener(&log);
    d.DitherToBlackAndWhite(dib, 20);
    // The leading 0, 1, 2 belong to a first pass over the three rows, which the failing run below
    // also completes. The remaining 2, 2, 3 come after it.
    EXPECT_EQ(log.progress, (std::vector<int32_t>{0, 1, 2, 2, 2, 3}));
    EXPECT_EQ(log.ends, 1);

    EventLog failed;
    d.SetListener(&failed);
    // The first dither left black and white in the picture, so it is filled again to show that the
    // failing one writes nothing.
    imaging_test::FillGrey(dib, 3, 3, 90);
    EXPECT_THROW(d.DitherToBlackAndWhite(dib, 0), imaging::DivisionByZero);
    EXPECT_EQ(failed.progress, (std::vector<int32_t>{0, 1, 2}));  // the first pass ran
    EXPECT_EQ(failed.ends, 0);
    EXPECT_EQ(imaging_test::Pixel(dib, 0, 0).b, 90);
}

TEST(GreyDither, LevelsPerDepth) {
    struct Case {
        int entries;
        int grey;
        unsigned index;
        int diffused;  // the pixel after the dither with diffusion
    };
    // Each pair sits on both sides of a threshold: 8 and 9 around half of a 17-wide step, 127 and
    // 128 around the middle. With 256 entries a grey is its own index.
    const Case cases[] = {{16, 8, 0, 0}, {16, 9, 1, 17}, {2, 127, 0, 0}, {2, 128, 1, 255}, {256, 77, 77, 77}};
    for (const Case& c : cases) {
        BuildablePal pal;
        pal.InitializePalette(static_cast<int16_t>(c.entries));
        cDIB dib;
        // A single pixel has no neighbour, so its error goes nowhere and the result depends on the
        // level alone.
        GreyRow(dib, {c.grey});
        cDIBDither d;
        d.DitherToGreyPalette(dib, pal, true);
        EXPECT_EQ(Indices(d, 0), std::vector<unsigned>{c.index}) << c.entries << " " << c.grey;
        EXPECT_EQ(Greys(dib, 0), std::vector<int>{c.diffused}) << c.entries << " " << c.grey;

        GreyRow(dib, {c.grey});
        d.DitherToGreyPalette(dib, pal, false);
        EXPECT_EQ(Greys(dib, 0), std::vector<int>{c.grey});  // without diffusion the grey stays
    }
}

TEST(GreyDither, ColoursBecomeTheirGreyAndErrorsTravelUp) {
    cDIBPal pal;
    pal.CreateBlackAndWhite();
    cDIB dib;
    ASSERT_TRUE(dib.Create(1, 2));
    // SetPixel takes blue, green, red in that order. The grey of full red is 0.299 x 255 = 76.2,
    // rounded to 76.
    imaging_test::SetPixel(dib, 0, 0, 0, 0, 255);  // red: grey 76, black, error 76
    imaging_test::SetPixel(dib, 0, 1, 90, 90, 90);  // receives 76 x 5 / 16 = 23: 113, still black
    cDIBDither d;
    d.DitherToGreyPalette(dib, pal, false);
    EXPECT_EQ(imaging_test::Pixel(dib, 0, 0).g, 76);
    // Both pixels are set again, since the run without diffusion has already turned them into
    // greys.
    imaging_test::SetPixel(dib, 0, 0, 0, 0, 255);
    imaging_test::SetPixel(dib, 0, 1, 110, 110, 110);  // 110 + 23 = 133: white
    d.DitherToGreyPalette(dib, pal, true);
    EXPECT_EQ(Indices(d, 0), std::vector<unsigned>{0});
    EXPECT_EQ(Indices(d, 1), std::vector<unsigned>{1});
}

TEST(ColourDither, SmallErrorsAreNotPassedOn) {
    // Entry 1 (30, 0, 0) is nearest to the cube cell of red 17; a red of 8
    // stays in cell 0 (black) unless it gains a level.
    BuildablePal pal;
    // RGBQUAD lists blue first, so the 30 is red.
    pal.InitializePalette(2)[1] = platform::gdi::RGBQUAD{0, 0, 30, 0};
    pal.Build();
    struct Case {
        int firstRed;
        unsigned secondIndex;
    };
    // With an error of 3 the second red stays at 8, and (8 + 8) / 17 is step 0. With 4 it becomes
    // 9, which is step 1 or red 17: squared distance 169 to red 30 against 289 to black, so entry
    // 1 wins.
    for (const Case c : {Case{3, 0}, Case{4, 1}}) {  // an error of 3 stays, 4 passes 4 x 7 / 16 = 1
        cDIB dib;
        ASSERT_TRUE(dib.Create(2, 1));
        imaging_test::SetPixel(dib, 0, 0, 0, 0, static_cast<uint8_t>(c.firstRed));
        imaging_test::SetPixel(dib, 1, 0, 0, 0, 8);
        cDIBDither d;
        d.DitherToColorPalette(dib, pal, true);
        EXPECT_EQ(Indices(d, 0), (std::vector<unsigned>{0, c.secondIndex})) << c.firstRed;
    }
}

TEST(ColourDither, PixelsTakeTheirEntryWholeAndIndicesPack) {
    cDIBPal pal;
    pal.CreateEGA();
    pal.PalettePtr()[12].rgbReserved = 0x5A;  // the entry's fourth byte goes into the pixel
    cDIB dib;
    ASSERT_TRUE(dib.Create(3, 1));
    imaging_test::SetPixel(dib, 0, 0, 250, 5, 5);     // blue: entry 12
    // The values fall on steps 7 and 8, so the search is for green 119 and blue 136 and not for
    // the exact colour.
    imaging_test::SetPixel(dib, 1, 0, 130, 126, 0);   // (0, 126, 130): entry 6
    imaging_test::SetPixel(dib, 2, 0, 255, 255, 255); // white: entry 15
    cDIBDither d;
    d.DitherToColorPalette(dib, pal, false);
    EXPECT_EQ(Indices(d, 0), (std::vector<unsigned>{12, 6, 15}));
    const imaging::Bgra p = imaging_test::Pixel(dib, 0, 0);
    EXPECT_EQ((std::vector<int>{p.b, p.g, p.r, p.a}), (std::vector<int>{255, 0, 0, 0x5A}));
}

TEST(ColourDither, RefusalsComeBeforeAnyChange) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(2, 2, platform::gdi::RGB(9, 9, 9)));
    cDIBDither d;
    // Rows of a size unlike the picture's serve as a marker: a width of 5 afterwards shows that
    // the dither had not yet made rows of its own.
    d.InitializePalID(5, 5, 8);
    EventLog log;
    d.SetListener(&log);

    BuildablePal three;
    three.InitializePalette(3);
    // Built on purpose, so that the refusal can only come from the count of three entries and not
    // from a missing handle.
    three.Build();
    EXPECT_THROW(d.DitherToColorPalette(dib, three, true), imaging::InvalidUseOfNull);
    EXPECT_THROW(d.DitherToGreyPalette(dib, three, true), imaging::InvalidUseOfNull);
    EXPECT_EQ(d.PalID().Width, 5);  // rows untouched

    cDIBPal noHandle;
    noHandle.InitializePalette(16);
    EXPECT_THROW(d.DitherToColorPalette(dib, noHandle, true), imaging::Overflow);
    EXPECT_EQ(d.PalID().Width, 2);  // the rows were already made for the picture
    // The listener has been attached since before the first refusal, so this covers the three of
    // them.
    EXPECT_TRUE(log.progress.empty());
    EXPECT_EQ(log.ends, 0);
    EXPECT_EQ(imaging_test::Pixel(dib, 0, 0).b, 9);

    cDIB empty;
    cDIBPal ega;
    ega.CreateEGA();
    d.DitherToColorPalette(empty, ega, true);  // nothing to do, nothing raised
    EXPECT_EQ(log.ends, 0);
}

TEST(TrueColourDither, RaisesHeightPlusOneEventsAndChangesNothing) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(3, 2, platform::gdi::RGB(1, 2, 3)));
    cDIBDither d;
    EventLog log;
    d.SetListener(&log);
    d.DitherToTrueColor(dib);
    // Height 2 gives three progress values, 0 up to the height, followed by one end event.
    EXPECT_EQ(log.progress, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(imaging_test::Pixel(dib, 2, 1).r, 1);
}

TEST(CountColours, IgnoresTheFourthByteAndCountsEveryColour) {
    cDIB one;
    ASSERT_TRUE(one.Create(4, 4, platform::gdi::RGB(10, 20, 30)));
    // Gives the sixteen pixels sixteen different fourth bytes, so counting whole 32-bit values
    // would answer 16.
    for (int i = 0; i < 16; ++i) one.lpBits()[4 * i + 3] = static_cast<uint8_t>(i);
    cDIBDither d;
    EXPECT_EQ(d.CountColors(one), 1);
    cDIB empty;
    EXPECT_EQ(d.CountColors(empty), 0);

    cDIB all;  // every colour once: far beyond 32,767 red and blue pairs
    ASSERT_TRUE(all.Create(4096, 4096));
    auto* p = reinterpret_cast<uint32_t*>(all.lpBits());
    // 4096 x 4096 is 2 to the power of 24, so i runs once through the values of the three colour
    // bytes and leaves the fourth at 0.
    for (uint32_t i = 0; i < 4096u * 4096u; ++i) p[i] = i;
    EXPECT_EQ(d.CountColors(all), 16777216);
}
