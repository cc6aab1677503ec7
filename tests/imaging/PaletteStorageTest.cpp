/*
 * Exercises the storage behind indexed bitmaps: rows of packed palette indexes with their bit
 * masks, and the colour table with the system palette handle built from it. The index tests resize
 * one object and look at stride, row count and zeroed bytes, then pack single pixels into plain
 * byte arrays. The colour table tests depend on order: a table must be initialised before entries
 * can be read, and the handle changes when it is built or cleared, not when the table is
 * initialised again. Handles are counted process-wide, so that test compares against the count it
 * started with.
 */
#include "imaging/ImagingErrors.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "platform/gdi/IndexPacking.h"
#include "platform/gdi/Palette.h"

#include <gtest/gtest.h>

using imaging::cDIBDither;
using imaging::cDIBPal;
using imaging::OutOfRange;

namespace {

// A palette whose handle can be built from the outside.
struct BuildablePal : cDIBPal {
    void Build() { BuildLogPalette(); }
};

}  // namespace

TEST(PaletteIndexRows, StrideFollowsWidthAndDepth) {
    struct Case {
        int width, bpp;
        int64_t stride;
    };
    // The stride is the row's bits rounded up to whole bytes and then to a multiple of four. A
    // width of 33 at 1 bit needs 5 bytes and so takes 8; 9 pixels at 4 bits are 36 bits, also 5
    // bytes and a stride of 8.
    const Case cases[] = {{3, 1, 4}, {3, 4, 4}, {3, 8, 4}, {33, 1, 8}, {9, 4, 8}, {10, 1, 4}, {5, 8, 8}};
    cDIBDither d;
    for (const Case& c : cases) {
        // One object serves all the cases, so the buffer has to shrink as well as grow: the stride
        // falls from 8 to 4 between (9, 4) and (10, 1).
        uint8_t* first = d.InitializePalID(c.width, 3, static_cast<uint8_t>(c.bpp));
        const imaging::PalIDRows rows = d.PalID();
        EXPECT_EQ(rows.Stride, c.stride) << c.width << " at " << c.bpp;
        EXPECT_EQ(rows.Rows, 3);
        EXPECT_EQ(rows.Bytes, std::vector<uint8_t>(static_cast<size_t>(c.stride * 3), 0));
        EXPECT_EQ(first, d.PalIDPtr());
    }
}

TEST(PaletteIndexRows, RefusesSizesWithoutBytesOrRows) {
    cDIBDither d;
    // Before the first initialisation the pointer is refused, while PalID still answers with an
    // empty set of rows.
    EXPECT_THROW(d.PalIDPtr(), OutOfRange);
    EXPECT_TRUE(d.PalID().Bytes.empty());
    EXPECT_THROW(d.InitializePalID(0, 5, 8), OutOfRange);
    EXPECT_THROW(d.InitializePalID(5, 0, 8), OutOfRange);
    EXPECT_THROW(d.InitializePalID(-3, 5, 1), OutOfRange);
    EXPECT_THROW(d.InitializePalID(100000, 100000, 8), OutOfRange);  // far beyond what a bitmap holds
}

TEST(PaletteIndexRows, PackingFromTheMostSignificantBits) {
    uint8_t row[4] = {};
    platform::gdi::SetIndexAt(row, 0, 1, 1);
    // Pixel 9 lies in byte 9 / 8 = 1 at position 1 from the top, which is the mask 0x80 >> 1 =
    // 0x40.
    platform::gdi::SetIndexAt(row, 9, 1, 1);
    EXPECT_EQ(row[0], 0x80);
    EXPECT_EQ(row[1], 0x40);
    // Storing 0 must clear a bit set earlier; merely or-ing the index in would leave 0x40 behind.
    platform::gdi::SetIndexAt(row, 9, 1, 0);
    EXPECT_EQ(row[1], 0x00);

    uint8_t nibbles[4] = {};
    // Two pixels share a byte at 4 bits: the even one takes the high half and the odd one the low
    // half, so 0xA and 0x5 make 0xA5. The second write must keep the first one's half.
    platform::gdi::SetIndexAt(nibbles, 2, 4, 0xA);
    platform::gdi::SetIndexAt(nibbles, 3, 4, 0x5);
    EXPECT_EQ(nibbles[1], 0xA5);
    EXPECT_EQ(platform::gdi::IndexAt(nibbles, 2, 4), 0xAu);
    EXPECT_EQ(platform::gdi::IndexAt(nibbles, 3, 4), 0x5u);
}

TEST(PaletteIndexRows, BitMasks) {
    cDIBDither d;
    EXPECT_EQ(d.BitMask()[0], 1u);
    EXPECT_EQ(d.BitMask()[7], 128u);
    EXPECT_EQ(d.BitMask()[30], 0x40000000u);
    EXPECT_EQ(d.BitMask()[31], 0x80000000u);
}

TEST(ColourTable, EntriesAreStoredBlueFirst) {
    cDIBPal pal;
    platform::gdi::RGBQUAD* entries = pal.InitializePalette(2);
    entries[1] = platform::gdi::RGBQUAD{0, 0, 255, 0};  // the bytes 0, 0, 255, 0
    EXPECT_EQ(pal.Count(), 2);
    EXPECT_EQ(pal.rgbR(1), 255);
    EXPECT_EQ(pal.rgbB(1), 0);
    EXPECT_EQ(pal.rgbG(0), 0);
    // Two entries make 0 and 1 the valid indexes, so 2 is the first one refused.
    EXPECT_THROW(pal.rgbR(2), OutOfRange);
}

TEST(ColourTable, RefusalsAndClear) {
    cDIBPal pal;
    EXPECT_THROW(pal.PalettePtr(), OutOfRange);
    EXPECT_THROW(pal.rgbG(0), OutOfRange);
    pal.Clear();  // nothing to clear: no error
    EXPECT_THROW(pal.InitializePalette(0), OutOfRange);
    EXPECT_EQ(pal.Count(), 0);
    EXPECT_THROW(pal.InitializePalette(-4), OutOfRange);
    EXPECT_EQ(pal.Count(), -4);  // the count is taken before the refusal
}

TEST(ColourTable, HandleSurvivesReinitialisingAndGoesWithClear) {
    const int before = platform::gdi::LivePaletteCount();
    BuildablePal pal;
    pal.InitializePalette(16)[3] = platform::gdi::RGBQUAD{10, 20, 30, 0};
    pal.Build();
    const platform::gdi::HPALETTE handle = pal.hPal();
    ASSERT_NE(handle, 0u);
    // The handle holds red and blue exchanged: asking for (red 10, blue 30)
    // names entry 3, whose own colour is red 30, blue 10.
    EXPECT_EQ(platform::gdi::GetNearestPaletteIndex(handle, platform::gdi::RGB(10, 20, 30)), 3u);

    // The new table has two entries, but the handle still describes the sixteen from before until
    // Build runs again.
    pal.InitializePalette(2);
    EXPECT_EQ(pal.hPal(), handle);
    pal.Build();  // a new handle replaces the old one
    EXPECT_NE(pal.hPal(), handle);
    // A count of before + 1 shows that the second Build released the first handle; keeping both
    // would give before + 2.
    EXPECT_EQ(platform::gdi::LivePaletteCount(), before + 1);
    pal.Clear();
    EXPECT_EQ(pal.hPal(), 0u);
    EXPECT_EQ(platform::gdi::LivePaletteCount(), before);
}
