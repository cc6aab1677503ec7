/*
 * Exercises a crop frame's geometry, scaling, hit testing, brush rotation and drawing. Init gives
 * the bounds, SetFrameRect stores a rectangle in unscaled units, and the scale factor is applied
 * when ScaledRect, GetFrameRect or PaintToDC reads it. Cropping to the bounds happens on request,
 * so a frame may lie partly or wholly outside them. The drawing test at the end ties the parts
 * together by comparing each pixel of a small bitmap with the expected outline.
 */
#include "imaging/cFrame.h"
#include "platform/gdi/Bitmap.h"

#include <gtest/gtest.h>

using imaging::cFrame;
using platform::gdi::RECT;

namespace {

RECT Frame(const cFrame& f) { return f.FrameRect(); }

// Rectangles are compared as text, so a failed check prints the four edges at once.
std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

}  // namespace

TEST(CropFrame, SetFrameRectPutsCornersInOrderAndCropsToTheBounds) {
    struct Case {
        RECT bounds;
        RECT set;
        bool crop;
        const char* frame;
    };
    const Case cases[] = {
        {{0, 0, 100, 80}, {30, 40, 10, 20}, false, "10,20,30,40"},
        {{0, 0, 100, 80}, {-10, -10, 50, 50}, true, "0,0,50,50"},
        {{0, 0, 100, 80}, {-10, -10, 50, 50}, false, "-10,-10,50,50"},  // not confined unless cropped
        {{0, 0, 100, 80}, {120, 90, 150, 95}, true, "0,0,0,0"},         // wholly outside: empty
        {{0, 0, 100, 80}, {90, 70, 130, 99}, true, "90,70,100,80"},
    };
    for (const Case& c : cases) {
        cFrame f;
        f.Init(c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom);
        // Corners may come in any order: 30,40,10,20 is stored as 10,20,30,40 even without
        // cropping.
        f.SetFrameRect(c.set.left, c.set.top, c.set.right, c.set.bottom, c.crop);
        EXPECT_EQ(Text(Frame(f)), c.frame) << Text(c.set);
    }
    cFrame f;
    f.Init(0, 0, 100, 80);
    f.SetFrameRect(120, 90, 150, 95);
    f.Crop();
    EXPECT_TRUE(f.IsFrameEmpty());
    f.SetFrameRect(10, 10, 20, 20);
    // Moving a frame does not confine it: 10 + 200 gives 210, beyond the right bound of 100.
    f.offset(200, -5);
    EXPECT_EQ(Text(Frame(f)), "210,5,220,15");
    // Init drops the frame that was set before as well as replacing the bounds.
    f.Init(0, 0, 5, 5);
    EXPECT_TRUE(f.IsFrameEmpty());
    EXPECT_EQ(Text(f.Bounds()), "0,0,5,5");
}

TEST(CropFrame, ScaleFactorRoundsHalvesToEvenAndHasAFloor) {
    cFrame f;
    EXPECT_EQ(f.ScaleFactor(), 1.0f);
    f.SetScaleFactor(0);
    EXPECT_EQ(f.ScaleFactor(), 0.001f);
    f.SetScaleFactor(-3);
    EXPECT_EQ(f.ScaleFactor(), 0.001f);
    f.SetFrameRect(1, 1, 3, 3);
    f.SetScaleFactor(2.5f);
    EXPECT_EQ(Text(f.ScaledRect()), "2,2,8,8");  // 2.5 rounds to 2, 7.5 to 8
    f.SetScaleFactor(1e30f);                      // far past any view: held, not wrapped
    EXPECT_EQ(f.ScaledRect().right, INT32_MAX);
}

TEST(CropFrame, PointsAndFrameRectangles) {
    cFrame f;
    int32_t x1 = 7, y1 = 7, x2 = 7, y2 = 7;
    EXPECT_FALSE(f.GetFrameRect(x1, y1, x2, y2, true));
    EXPECT_EQ(x1 + y1 + x2 + y2, 28);  // an empty frame leaves the outputs alone

    f.SetFrameRect(10, 20, 30, 40);
    // The right and bottom edges are exclusive, the left and top inclusive.
    EXPECT_FALSE(f.IsPointInFrame(30, 40));
    EXPECT_TRUE(f.IsPointInFrame(10, 20));
    EXPECT_FALSE(f.IsPointInFrame(9, 25));
    f.SetScaleFactor(2);
    // False here does not mean that nothing was written: the unscaled corners arrive, yet the
    // result is true only in the scaled call below.
    EXPECT_FALSE(f.GetFrameRect(x1, y1, x2, y2));
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y2, 40);
    EXPECT_TRUE(f.GetFrameRect(x1, y1, x2, y2, true));
    EXPECT_EQ(x1, 20);
    EXPECT_EQ(y2, 80);
    f.Clear();
    EXPECT_TRUE(f.IsFrameEmpty());
    EXPECT_EQ(Text(f.ScaledRect()), "0,0,0,0");
}

TEST(CropFrame, EightStripedBrushesEachOneRowOnFromTheLast) {
    cFrame f;
    const std::array<uint8_t, 8> first{0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99};
    EXPECT_EQ(f.Brush(0).rows, first);
    for (int k = 1; k < cFrame::kBrushes; ++k) {
        // Row r of brush k is row (r + k) % 8 of brush 0, so brush 1 starts with 0x66. The rows
        // repeat after four, which makes brushes k and k + 4 equal.
        for (int r = 0; r < 8; ++r) EXPECT_EQ(f.Brush(k).rows[r], first[(r + k) % 8]) << k << " " << r;
        EXPECT_EQ(f.Brush(k).rows, f.Brush((k + 4) % 8).rows);
    }
    for (int turn = 1; turn <= 8; ++turn) {
        f.RotateBrush();
        EXPECT_EQ(f.BrushIndex(), turn % 8);
    }
}

// The outline drawn on a red 16 x 12 bitmap: black for 0 bits of the
// brush, white for 1 bits, nothing inside or outside.
TEST(CropFrame, PaintToDCOutlinesTheScaledFrameInTheCurrentBrush) {
    using namespace platform::gdi;
    auto bitmap = Bitmap::CreateDIBSection(MakeInfoHeader(16, 12, 32));
    auto dc = DeviceContext::CreateCompatibleDC();
    dc->SelectObject(bitmap.get());
    const COLORREF red = RGB(0xFF, 0, 0);
    FillSolidRect(dc.get(), 0, 0, 16, 12, red);

    cFrame f;
    f.PaintToDC(dc.get());  // no frame: nothing drawn
    f.RotateBrush();
    f.SetFrameRect(1, 1, 6, 5);
    f.SetScaleFactor(2);  // (2, 2, 12, 10)
    f.PaintToDC(dc.get(), 1, -1);  // drawn at (3, 1, 13, 9)
    auto colour = [&](int x, int y) {
        const RGBQUAD c = bitmap->Colour(x, y);
        return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
    };
    int black = 0, white = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            // With exclusive edges the last drawn column is 12 and the last row 8.
            const bool edge = x >= 3 && x < 13 && y >= 1 && y < 9 && (x == 3 || x == 12 || y == 1 || y == 8);
            // The brush bit is looked up by bitmap coordinates, not by distance from the frame's
            // corner.
            const COLORREF want = !edge ? red : (f.Brush(1).Bit(x, y) ? RGB(0xFF, 0xFF, 0xFF) : RGB(0, 0, 0));
            ASSERT_EQ(colour(x, y), want) << x << "," << y;
            if (edge) (want == 0 ? black : white)++;
        }
    // The outline has 32 pixels; requiring more than 6 of each colour rules out a solid line.
    EXPECT_GT(black, 6);
    EXPECT_GT(white, 6);
}
