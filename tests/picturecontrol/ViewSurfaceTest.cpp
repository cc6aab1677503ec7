/*
 * Pins down how a ViewSurface keeps and shows its pixels: raster operations and stretching in
 * PaintPicture, clearing, resizing, and ShowStretched, which can show an enlargement that Image()
 * is unable to return. Most tests build a surface of one back colour through Surface(), act on it
 * and read single pixels back. Image() gives the persistent layer, Screen() also what was drawn
 * with auto-redraw off. The stretch tests mainly go through Render(), because it works for sizes
 * at which no pixels are held.
 */
#include "picturecontrol/ViewSurface.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace lumivex;

namespace {

// Format_RGB32 forces the alpha byte to opaque, so callers may pass bare values such as 0xFF0000.
QImage Filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// pixel() reports alpha 0xFF for an opaque image, so 0x3366CC reads back as 0xFF3366CC; the mask
// drops that byte for comparison with bare RGB values.
QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// The back colour is set before the first Resize, so the area gained by resizing is filled with
// it.
ViewSurface Surface(QSize size, QRgb back) {
    ViewSurface surface;
    surface.SetBackColour(QColor::fromRgb(back));
    surface.Resize(size);
    return surface;
}

}  // namespace

TEST(ViewSurface, RasterOperationsCombineThePictureWithTheView) {
    // d is the back colour already on the view and s the picture's colour. Their bits overlap only
    // in part, so the operations give different results: s & d is 0x0306C0, s | d is 0x3F6FFC, s ^
    // d is 0x3C693C. A complement also sets the top byte, hence the masks to 24 bits.
    const QRgb d = 0x3366CC, s = 0x0F0FF0;
    struct Case {
        int opcode;
        QRgb expected;
    } cases[] = {
        {vbSrcCopy, s},
        {vbSrcPaint, s | d},
        {vbSrcAnd, s & d},
        {vbSrcInvert, s ^ d},
        {vbSrcErase, s & ~d & 0xFFFFFF},
        {vbNotSrcCopy, ~s & 0xFFFFFF},
        {vbNotSrcErase, ~(s | d) & 0xFFFFFF},
        {vbMergePaint, (~s | d) & 0xFFFFFF},
        {vbDstInvert, ~d & 0xFFFFFF},
        {vbBlackness, 0x000000},
        {vbWhiteness, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.opcode);
        ViewSurface surface = Surface({4, 4}, d);
        // The six empty arguments are target size, source corner and source size; left out, the
        // picture lands whole at its own size. It covers (1,1) to (2,2), so (0,0) and (3,3) are
        // its nearest diagonal neighbours outside.
        ASSERT_TRUE(surface.PaintPicture(Filled({2, 2}, s), 1, 1, {}, {}, {}, {}, {}, {}, c.opcode));
        EXPECT_EQ(Rgb(surface.Image(), 1, 1), c.expected);
        EXPECT_EQ(Rgb(surface.Image(), 0, 0), d) << "outside the target nothing changes";
        EXPECT_EQ(Rgb(surface.Image(), 3, 3), d);
    }
}

TEST(ViewSurface, PaintPictureStretchesTakesPartsAndMirrors) {
    QImage redBlue(2, 1, QImage::Format_RGB32);
    redBlue.setPixel(0, 0, 0xFF0000);
    redBlue.setPixel(1, 0, 0x0000FF);
    // An empty optional is an argument left out; x1 is dereferenced in the loop, so each case must
    // give it. In the mirrored case x1 = 3 with width -2 covers x = 2 and x = 1, filled from right
    // to left: red lands on 2, blue on 1.
    struct Case {
        const char* what;
        std::optional<double> x1, width1, x2, width2;
        std::vector<QRgb> row;  // the first row, left to right
    } cases[] = {
        {"whole picture at its own size", 1, {}, {}, {}, {0xFFFFFF, 0xFF0000, 0x0000FF, 0xFFFFFF}},
        {"stretched to twice its width", 0, 4, {}, {}, {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}},
        {"its right half only", 0, {}, 1, 1, {0x0000FF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        {"a negative width mirrors back from x1", 3, -2, {}, {}, {0xFFFFFF, 0x0000FF, 0xFF0000, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewSurface surface = Surface({4, 2}, 0xFFFFFF);
        ASSERT_TRUE(surface.PaintPicture(redBlue, *c.x1, 0, c.width1, {}, c.x2, {}, c.width2));
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Rgb(surface.Image(), x, 0), c.row[x]) << "x = " << x;
    }
}

TEST(ViewSurface, WhatCannotBeDrawnDrawsNothing) {
    ViewSurface surface = Surface({4, 4}, 0x123456);
    // QImage copies keep their own pixels once either side is painted on, so one comparison at the
    // end covers all the refused calls.
    const QImage before = surface.Image();
    EXPECT_FALSE(surface.PaintPicture(QImage(), 0, 0));
    EXPECT_FALSE(surface.PaintPicture(Filled({2, 2}, 0), 0, 0, {}, {}, {}, {}, {}, {}, 0x00F00021));  // a pattern op
    EXPECT_FALSE(surface.PaintPicture(Filled({2, 2}, 0), 0, 0, {}, {}, 5, 5));  // a part outside the picture
    // An explicit size of zero is refused, whereas a size left out means the picture's own.
    EXPECT_FALSE(surface.PaintPicture(Filled({2, 2}, 0), 0, 0, 0, 0));
    EXPECT_EQ(surface.Image(), before);
}

TEST(ViewSurface, ClearingBringsBackThePictureAndScreenDrawingLastsOnlyOnScreen) {
    ViewSurface surface = Surface({6, 6}, 0xFFFFFF);
    surface.SetPicture(Filled({2, 2}, 0x00FF00));
    surface.PaintPicture(Filled({6, 6}, 0xFF0000), 0, 0);
    EXPECT_EQ(Rgb(surface.Image(), 0, 0), 0xFF0000u);
    // Cls drops the drawing but neither the picture nor the back colour: (0,0) lies inside the 2 x
    // 2 picture, (4,4) outside it.
    surface.Cls();
    EXPECT_EQ(Rgb(surface.Image(), 0, 0), 0x00FF00u) << "the picture stays underneath";
    EXPECT_EQ(Rgb(surface.Image(), 4, 4), 0xFFFFFFu);

    surface.SetAutoRedraw(false);
    surface.PaintPicture(Filled({6, 6}, 0x0000FF), 0, 0);
    EXPECT_EQ(Rgb(surface.Screen(), 4, 4), 0x0000FFu);
    EXPECT_EQ(Rgb(surface.Image(), 4, 4), 0xFFFFFFu) << "the persistent image is not drawn on";
    surface.Cls();
    EXPECT_EQ(Rgb(surface.Screen(), 4, 4), 0xFFFFFFu);
}

TEST(ViewSurface, ResizingKeepsTheDrawingAndRefusesLayersItCannotHave) {
    ViewSurface surface = Surface({4, 4}, 0xFFFFFF);
    surface.PaintPicture(Filled({4, 4}, 0xFF0000), 0, 0);
    ASSERT_TRUE(surface.Resize({8, 6}));
    EXPECT_EQ(Rgb(surface.Image(), 3, 3), 0xFF0000u);
    EXPECT_EQ(Rgb(surface.Image(), 7, 5), 0xFFFFFFu);
    EXPECT_FALSE(surface.Resize({1 << 15, 1 << 13}));  // 2^28 pixels: over the limit
    EXPECT_FALSE(surface.Resize({-1, 4}));
    // Refused sizes leave the old one in force. An empty size is different: it is accepted, and
    // there is then no image.
    EXPECT_EQ(surface.Size(), QSize(8, 6));
    EXPECT_TRUE(surface.Resize({0, 6}));
    EXPECT_TRUE(surface.Image().isNull());
}

namespace {

// A small opaque picture whose every pixel differs.
QImage Distinct(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Red stays within a byte up to x = 6 and green up to y = 5; a larger picture would wrap and
    // could repeat colours.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(40 * x, 50 * y, 255 - 10 * (x + y)));
    return image;
}

// What the screen shows of `area`, drawn alone.
QImage Rendered(const ViewSurface& surface, const QRect& area) {
    QImage shown(area.size(), QImage::Format_RGB32);
    // Magenta matches no expected colour, so a pixel that Render leaves untouched makes the
    // comparison fail.
    shown.fill(Qt::magenta);
    QPainter painter(&shown);
    // Render takes the area in surface coordinates; the shift brings its corner to (0,0) of the
    // small image.
    painter.translate(-area.topLeft());
    surface.Render(painter, area);
    return shown;
}

}  // namespace

TEST(ViewSurface, AnEnlargedPictureIsDrawnWhereItShowsAsTheWholeWouldBe) {
    const QImage picture = Distinct({3, 2});
    ViewSurface surface = Surface({2, 2}, 0x102030);
    ASSERT_TRUE(surface.ShowStretched(picture, {7, 5}));
    EXPECT_EQ(surface.Size(), QSize(7, 5));

    // Pixel by pixel, each the picture's pixel under its centre; beyond the
    // size the back colour.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // Whole-number form of floor((x + 0.5) * 3 / 7), and likewise for y. For x = 3 it
            // gives 7 * 3 / 14 = 1, the middle column; for y = 2 it gives 5 * 2 / 10 = 1, the
            // lower row. The loops run one past the size to reach the back colour.
            const QRgb want = x < 7 && y < 5 ? picture.pixel((2 * x + 1) * 3 / 14, (2 * y + 1) * 2 / 10) : 0xFF102030;
            EXPECT_EQ(Rendered(surface, QRect(x, y, 1, 1)).pixel(0, 0), want);
        }
    // Drawn in one piece or held as pixels, the same.
    const QImage whole = Rendered(surface, QRect(0, 0, 7, 5));
    // The whole was rendered before this first call to Image(), which asks for real pixels; the
    // partial rendering after it must still agree.
    EXPECT_EQ(surface.Image().convertToFormat(QImage::Format_RGB32), whole);
    EXPECT_EQ(Rendered(surface, QRect(2, 1, 4, 3)), whole.copy(2, 1, 4, 3)) << "after it became pixels";
}

TEST(ViewSurface, AShrunkPictureIsKeptAsPaintPictureWouldDrawIt) {
    const QImage picture = Distinct({6, 4});
    // The last size shrinks the width from 6 to 2 but enlarges the height from 4 to 9, so
    // shrinking in one direction is enough for this rule.
    for (const QSize size : {QSize(3, 2), QSize(5, 1), QSize(2, 9)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        ViewSurface kept = Surface({6, 4}, 0x102030);
        ViewSurface drawn = Surface({6, 4}, 0x102030);
        ASSERT_TRUE(kept.ShowStretched(picture, size));
        ASSERT_TRUE(drawn.Resize(size));
        ASSERT_TRUE(drawn.PaintPicture(picture, 0, 0, size.width(), size.height()));
        const QImage want = drawn.Image().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Rendered(kept, QRect(QPoint(0, 0), size)), want);
        EXPECT_EQ(Rendered(kept, QRect(1, 0, 1, 1)), want.copy(1, 0, 1, 1));
        EXPECT_EQ(kept.Image().convertToFormat(QImage::Format_RGB32), want);
    }
}

TEST(ViewSurface, AStretchTooLargeToHoldStillShowsAndRefusesDrawing) {
    const QImage picture = Distinct({4, 4});
    ViewSurface surface = Surface({4, 4}, 0xFFFFFF);
    ASSERT_TRUE(surface.ShowStretched(picture, {40000, 40000}));  // 1.6e9 pixels
    EXPECT_EQ(surface.Size(), QSize(40000, 40000));
    // Pixel (1,1) of this area is (39991, 6) on the surface: 39991 * 4 / 40000 gives column 3 and
    // 6 * 4 / 40000 row 0.
    EXPECT_EQ(Rendered(surface, QRect(39990, 5, 2, 2)).pixel(1, 1), picture.pixel(3, 0));
    EXPECT_TRUE(surface.Image().isNull());
    EXPECT_EQ(surface.Device(), nullptr);
    EXPECT_FALSE(surface.PaintPicture(picture, 0, 0));
    // Cleared, it is the back colour again, and shrinking makes it holdable.
    surface.Cls();
    EXPECT_EQ(Rendered(surface, QRect(20000, 20000, 1, 1)).pixel(0, 0), 0xFFFFFFFFu);
    ASSERT_TRUE(surface.ShowStretched(picture, {8, 8}));
    EXPECT_EQ(surface.Image().pixel(7, 7), picture.pixel(3, 3));
}

TEST(ViewSurface, StretchesThatLeaveSomethingVisibleUnderneathAreDrawnAtOnce) {
    QImage seeThrough(2, 2, QImage::Format_ARGB32_Premultiplied);
    // In premultiplied form this is full blue at half coverage; over the red it mixes to roughly
    // 0x7F0080, equal to neither colour tested below.
    seeThrough.fill(qRgba(0, 0, 0x80, 0x80));
    ViewSurface surface = Surface({4, 4}, 0xFF0000);
    ASSERT_TRUE(surface.ShowStretched(seeThrough, {4, 4}));
    const QRgb mixed = Rgb(surface.Image(), 3, 3);
    EXPECT_NE(mixed, 0xFF0000u);
    EXPECT_NE(mixed, 0x000080u) << "the red under the half-transparent picture shows";

    // Persistent drawing off: the stretch goes to the screen layer only.
    ViewSurface screenOnly = Surface({2, 2}, 0xFFFFFF);
    screenOnly.SetAutoRedraw(false);
    ASSERT_TRUE(screenOnly.ShowStretched(Distinct({2, 2}), {4, 4}));
    EXPECT_EQ(Rgb(screenOnly.Image(), 3, 3), 0xFFFFFFu);
    EXPECT_NE(Rgb(screenOnly.Screen(), 3, 3), 0xFFFFFFu);
}

TEST(ViewSurface, ResizingAStretchKeepsWhatWasDrawnAsPixelsWould) {
    const QImage picture = Distinct({2, 2});
    ViewSurface surface = Surface({2, 2}, 0x00FF00);
    ASSERT_TRUE(surface.ShowStretched(picture, {8, 8}));
    // Shrinking cuts the stretch instead of scaling it again. After growing back, (3,3) still
    // shows picture pixel 3 * 2 / 8 = 0 in both directions, while (6,6) was cut off and is filled
    // with the back colour.
    ASSERT_TRUE(surface.Resize({4, 4}));
    ASSERT_TRUE(surface.Resize({8, 8}));
    EXPECT_EQ(Rgb(surface.Image(), 3, 3), picture.pixel(0, 0) & 0xFFFFFF);
    EXPECT_EQ(Rgb(surface.Image(), 6, 6), 0x00FF00u) << "what was cut off does not come back";
}
