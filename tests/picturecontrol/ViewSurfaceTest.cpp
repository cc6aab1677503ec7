#include "picturecontrol/ViewSurface.h"

#include <gtest/gtest.h>

using namespace lumivex;

namespace {

QImage Filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

ViewSurface Surface(QSize size, QRgb back) {
    ViewSurface surface;
    surface.SetBackColour(QColor::fromRgb(back));
    surface.Resize(size);
    return surface;
}

}  // namespace

TEST(ViewSurface, RasterOperationsCombineThePictureWithTheView) {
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
    const QImage before = surface.Image();
    EXPECT_FALSE(surface.PaintPicture(QImage(), 0, 0));
    EXPECT_FALSE(surface.PaintPicture(Filled({2, 2}, 0), 0, 0, {}, {}, {}, {}, {}, {}, 0x00F00021));  // a pattern op
    EXPECT_FALSE(surface.PaintPicture(Filled({2, 2}, 0), 0, 0, {}, {}, 5, 5));  // a part outside the picture
    EXPECT_FALSE(surface.PaintPicture(Filled({2, 2}, 0), 0, 0, 0, 0));
    EXPECT_EQ(surface.Image(), before);
}

TEST(ViewSurface, ClearingBringsBackThePictureAndScreenDrawingLastsOnlyOnScreen) {
    ViewSurface surface = Surface({6, 6}, 0xFFFFFF);
    surface.SetPicture(Filled({2, 2}, 0x00FF00));
    surface.PaintPicture(Filled({6, 6}, 0xFF0000), 0, 0);
    EXPECT_EQ(Rgb(surface.Image(), 0, 0), 0xFF0000u);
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
    EXPECT_EQ(surface.Size(), QSize(8, 6));
    EXPECT_TRUE(surface.Resize({0, 6}));
    EXPECT_TRUE(surface.Image().isNull());
}
