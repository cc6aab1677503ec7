/*
 * Checks a bitmap of 4-byte pixels, blue first, whose rows are stored bottom up: how it is
 * created, loaded from pictures, turned, fitted, resampled and copied. Pixel and SetPixel count y
 * from the stored bottom row, while the IndexedPicture patterns and QImage count from the top, so
 * expected values often swap rows. FillNumbered sets blue to y * step + x, which lets a test name
 * the source of any moved pixel. Loading also fills a palette and index rows, but only for
 * pictures of at most 8 bits.
 */
#include "TestImages.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "platform/clipboard/Clipboard.h"

#include <gtest/gtest.h>

using imaging::cDIB;
using imaging::cDIBDither;
using imaging::cDIBPal;
using imaging::MapDIBArray;
using imaging_test::EventLog;
using imaging_test::IndexedPicture;
using platform::gdi::RGBQUAD;

TEST(Dib, CreateFillsTheBackColourIntoRowsWithoutPadding) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(3, 2, platform::gdi::RGB(10, 20, 30)));
    EXPECT_EQ(dib.BytesPerScanLine(), 12);
    EXPECT_EQ(dib.Size(), 24);
    // One running index reaches all six pixels only because no padding separates the rows.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dib.lpBits()[4 * i], 30);  // blue
        EXPECT_EQ(dib.lpBits()[4 * i + 1], 20);
        EXPECT_EQ(dib.lpBits()[4 * i + 2], 10);
    }
}

// Width, Height and Size can't tell whether a bitmap exists; the null handle does. The size kept
// is 5 * 4 * 4 = 80 bytes.
TEST(Dib, DestroyEmptiesButKeepsTheLastSize) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(5, 4));
    dib.Destroy();
    EXPECT_EQ(dib.hDIB(), nullptr);
    EXPECT_EQ(dib.hDC(), nullptr);
    EXPECT_EQ(dib.Width(), 5);
    EXPECT_EQ(dib.Height(), 4);
    EXPECT_EQ(dib.Size(), 80);
}

TEST(Dib, AbsurdSizesFailInsteadOfOverflowing) {
    cDIB dib;
    EXPECT_FALSE(dib.Create(0, 10));
    EXPECT_FALSE(dib.Create(10, -1));
    EXPECT_FALSE(dib.Create(100000, 100000));  // 40 GB: 32-bit arithmetic would wrap to a small size
    EXPECT_FALSE(dib.Create(65536, 65536));    // exactly 2^34 bytes: wraps to 0 in 32 bits
    EXPECT_EQ(dib.hDIB(), nullptr);
    // A refused Create still records the size asked for, so Size() is not proof of success.
    // Starting with int64_t keeps the whole product in 64 bits.
    EXPECT_EQ(dib.Size(), int64_t{65536} * 4 * 65536);
}

TEST(Dib, PicturesOfEightBitsOrLessHandOverColourTableAndIndexRows) {
    struct Case {
        int depth;
        int expectedEntries;
    };
    for (const Case c : {Case{1, 2}, Case{4, 16}, Case{8, 256}}) {
        // Only two entries are given at every depth, yet the palette must come out with 2, 16 or
        // 256.
        std::vector<RGBQUAD> table = {{0, 0, 0, 0}, {255, 128, 1, 0}};  // blue first
        const auto picture = IndexedPicture(10, 3, c.depth, table, [](int x, int y) { return (x + y) % 2; });
        cDIB dib;
        cDIBPal pal;
        cDIBDither dither;
        EXPECT_EQ(dib.CreateFromStdPicture(picture, pal, dither), c.depth);
        EXPECT_EQ(pal.Count(), c.expectedEntries);
        EXPECT_EQ(pal.rgbR(1), 1);
        EXPECT_EQ(pal.rgbB(1), 255);
        // At 1 bit the palette ends at entry 1, so there is no entry 2 to look at.
        if (c.depth > 1) {
            EXPECT_EQ(pal.rgbR(2), 0);  // entries past the picture's own table are black
        }

        const imaging::PalIDRows rows = dither.PalID();
        EXPECT_EQ(rows.Rows, 3);
        // Rows of 10 pixels take 2, 5 or 10 bytes and are padded to 4, 8 or 12.
        EXPECT_EQ(rows.Stride, platform::gdi::DibStride(10, c.depth));
        EXPECT_EQ(rows.Bytes.size(), static_cast<size_t>(rows.Stride * 3));
        // Row 0 is the bottom row (yTop 2): pixel 0 has index (0 + 2) % 2 = 0, pixel 1 index 1.
        EXPECT_EQ(platform::gdi::IndexAt(rows.Row(0), 0, c.depth), 0u);
        EXPECT_EQ(platform::gdi::IndexAt(rows.Row(0), 1, c.depth), 1u);
        // The bitmap holds the colours: pixel (1, 0) is entry 1.
        const imaging::Bgra p = imaging_test::Pixel(dib, 1, 0);
        EXPECT_EQ(p.b, 255);
        EXPECT_EQ(p.g, 128);
        EXPECT_EQ(p.r, 1);
    }
}

TEST(Dib, DeeperPicturesReturn24AndLeaveTheIndexedObjectsAlone) {
    for (int depth : {16, 24, 32}) {
        auto bitmap = platform::gdi::Bitmap::CreateDIBSection(platform::gdi::MakeInfoHeader(4, 2, static_cast<uint16_t>(depth)));
        // Sets the first pixel's low byte, which is all of blue at 24 and 32 bits. At 16 bits it
        // holds blue's bits and some of green's, hence the loose check on the result below.
        bitmap->Bits()[0] = 0xFF;
        const auto picture = platform::gdi::Picture::FromBitmap(std::move(bitmap));
        cDIB dib;
        cDIBPal pal;
        cDIBDither dither;
        // These sizes match nothing in the 4 by 2 picture, so any write to the palette or rows by
        // the load would show.
        pal.InitializePalette(2);
        dither.InitializePalID(7, 7, 8);
        EXPECT_EQ(dib.CreateFromStdPicture(picture, pal, dither), 24) << depth;
        EXPECT_EQ(pal.Count(), 2);
        EXPECT_EQ(dither.PalID().Rows, 7);
        EXPECT_EQ(dib.Width(), 4);
        EXPECT_GT(dib.lpBits()[0], 0);  // the first pixel's blue (or part of it at 16 bits)
    }
}

TEST(Dib, IconsAndEmptyPicturesAreRefusedWithoutChange) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(2, 2, platform::gdi::RGB(1, 2, 3)));
    cDIBPal pal;
    cDIBDither dither;
    const platform::gdi::Picture icon(platform::gdi::PictureType::Icon,
                                      platform::gdi::Bitmap::CreateDIBSection(platform::gdi::MakeInfoHeader(16, 16, 32)));
    // A return of 0 means refused, and the bitmap made above must survive with its size and its
    // blue of 3.
    EXPECT_EQ(dib.CreateFromStdPicture(icon, pal, dither), 0);
    EXPECT_EQ(dib.CreateFromStdPicture(platform::gdi::Picture(), pal, dither), 0);
    EXPECT_EQ(dib.Width(), 2);
    EXPECT_EQ(dib.lpBits()[0], 3);
    EXPECT_EQ(pal.Count(), 0);
}

TEST(Dib, TurnMovesTheTopRightCornerToTheTopLeft) {
    cDIB dib;
    imaging_test::FillNumbered(dib, 4, 2, 10);
    EventLog log;
    dib.SetListener(&log);
    // A quarter turn anticlockwise: old (x, y) goes to (oldHeight - 1 - y, x), so (3, 1) lands on
    // (0, 3) and (0, 0) on (1, 0).
    dib.Orientation(true, false, false);
    EXPECT_EQ(dib.Width(), 2);
    EXPECT_EQ(dib.Height(), 4);
    // Former top-right (3, 1) = 13 is now top-left (0, 3); former top-left (0, 1) = 10 is bottom-left.
    EXPECT_EQ(imaging_test::Pixel(dib, 0, 3).b, 13);
    EXPECT_EQ(imaging_test::Pixel(dib, 0, 0).b, 10);
    EXPECT_EQ(imaging_test::Pixel(dib, 1, 0).b, 0);
    EXPECT_EQ(log.progress, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(log.ends, 1);
    // Views of the pixel memory mapped during the turn must all be released by its end.
    EXPECT_EQ(dib.MappedViews(), 0);
}

TEST(Dib, MirrorsAndTheirOrderAroundATurn) {
    cDIB dib;
    imaging_test::FillNumbered(dib, 3, 2, 10);
    EventLog log;
    dib.SetListener(&log);
    dib.Orientation(false, true, false);  // left to right
    EXPECT_EQ(imaging_test::Pixel(dib, 0, 0).b, 2);
    EXPECT_EQ(imaging_test::Pixel(dib, 2, 1).b, 10);
    // A mirror without a turn reports no progress, only the end.
    EXPECT_TRUE(log.progress.empty());
    EXPECT_EQ(log.ends, 1);

    // Mirroring twice restores the numbering, so the next step starts from the original picture.
    dib.Orientation(false, true, false);  // back
    // A horizontal mirror with a turn flips top to bottom first: the rows
    // swap, then the turn moves the former bottom-left (now top-left, 0) to
    // the bottom-left of the turned picture.
    dib.Orientation(true, true, false);
    EXPECT_EQ(imaging_test::Pixel(dib, 0, 0).b, 0);
    // 12 starts at the top right, (2, 1), drops to (2, 0) in the flip and is turned to (1, 2). The
    // result equals turning first and then mirroring left to right; mirroring left to right before
    // the turn would put 12 at (0, 0) instead.
    EXPECT_EQ(imaging_test::Pixel(dib, 1, 2).b, 12);
}

TEST(Dib, BestFit) {
    struct Case {
        int w, h, dstW, dstH;
        bool stretch;
        int x, y, fitW, fitH;
    };
    // The smaller of the two scales wins and the result is centred: 200 by 200 shrinks by 0.25 to
    // 50 by 50, so x = (100 - 50) / 2 = 25. Without stretch a small picture keeps its size: (100 -
    // 40) / 2 = 30 and (50 - 20) / 2 = 15. In the last case x follows from the rounded width, (100
    // - 38) / 2 = 31.
    const Case cases[] = {
        {200, 200, 100, 50, false, 25, 0, 50, 50},
        {40, 20, 100, 50, false, 30, 15, 40, 20},
        {40, 20, 100, 50, true, 0, 0, 100, 50},
        {30, 40, 100, 50, true, 31, 0, 38, 50},  // 1.25 x 30 = 37.5 goes to the even 38
    };
    for (const Case& c : cases) {
        cDIB dib;
        ASSERT_TRUE(dib.Create(c.w, c.h));
        // No case expects -1, so an output left unset fails the comparison.
        int32_t x = -1, y = -1, w = -1, h = -1;
        dib.GetBestFitInfo(c.dstW, c.dstH, x, y, w, h, c.stretch);
        EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{c.x, c.y, c.fitW, c.fitH}))
            << c.w << "x" << c.h << " into " << c.dstW << "x" << c.dstH;
    }
}

TEST(Dib, LoadDibBltResamplesWholePixels) {
    cDIB source;
    imaging_test::FillNumbered(source, 4, 4, 16);
    cDIB target;
    ASSERT_TRUE(target.Create(2, 2, platform::gdi::RGB(9, 9, 9)));
    target.LoadDIBBlt(source);
    // Every target pixel is one source pixel, none a blend.
    // Target top-left: the source pixel under its centre, (1, stored row 2).
    EXPECT_EQ(imaging_test::Pixel(target, 0, 1).b, 16 * 2 + 1);
    // Target column 1 has its centre at 1.5 * 2 = 3, the last source column, and the bottom target
    // row falls on stored row 0. That gives 3, distinct from the initial fill of 9.
    EXPECT_EQ(imaging_test::Pixel(target, 1, 0).b, 16 * 0 + 3);
    cDIB empty;
    target.LoadDIBBlt(empty);  // nothing to draw: no change
    EXPECT_EQ(imaging_test::Pixel(target, 1, 0).b, 16 * 0 + 3);
}

TEST(Dib, CopyToClipboardPutsThePictureThere) {
    platform::MemoryClipboard clipboard;
    platform::SetClipboard(&clipboard);
    cDIB dib;
    // With no bitmap created, copying must put nothing on the clipboard.
    dib.CopyToClipboard();
    EXPECT_FALSE(clipboard.HasImage());
    ASSERT_TRUE(dib.Create(3, 2, platform::gdi::RGB(200, 100, 50)));
    imaging_test::SetPixel(dib, 0, 1, 1, 2, 3);  // top-left
    dib.CopyToClipboard();
    // The clipboard was registered by pointer to a local object, so it is unregistered before that
    // object goes away; the image is then read from it directly.
    platform::SetClipboard(nullptr);
    const QImage image = clipboard.GetImage();
    ASSERT_EQ(image.size(), QSize(3, 2));
    // Stored row 1 is the top of a two-row bitmap, so the pixel appears at y = 0. SetPixel took
    // blue 1, green 2, red 3, while qRgb takes red first.
    EXPECT_EQ(image.pixel(0, 0), qRgb(3, 2, 1));
    EXPECT_EQ(image.pixel(2, 1), qRgb(200, 100, 50));
}
