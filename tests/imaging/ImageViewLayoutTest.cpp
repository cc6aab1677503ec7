#include "imaging/ImageViewLayout.h"
#include "imaging/cDIB.h"

#include <gtest/gtest.h>

using imaging::ImageViewLayout;
using imaging::StretchBlock;
using imaging::ViewBox;

namespace {

imaging::cDIB& Picture(int w, int h) {
    static imaging::cDIB dib;
    dib.Create(w, h);
    return dib;
}

}  // namespace

TEST(ImageViewLayout, ZoomLayoutCentresTheBoxAndStartsScrolledToTheMiddle) {
    const imaging::cDIB& dib = Picture(100, 80);
    ImageViewLayout v;
    v.SetZoom(2);
    ASSERT_TRUE(v.Layout(150, 300, dib));
    EXPECT_EQ(v.ScrollMaxX, 50);
    EXPECT_EQ(v.ScrollMaxY, 0);
    EXPECT_EQ(v.Box, (ViewBox{0, 70, 150, 160}));
    EXPECT_EQ(v.ScrollX, 25);
    EXPECT_EQ(v.ScrollY, 0);
    EXPECT_EQ(v.Frame.ScaleFactor(), 2.0f);
    // Magnified whole pixels from picture column 12, the first one half
    // scrolled off; all rows, since they fit.
    EXPECT_EQ(v.PaintBlock(dib), (StretchBlock{-1, 0, 154, 160, 12, 0, 77, 80}));
    EXPECT_EQ(v.ToImageX(0), 12);
    EXPECT_EQ(v.ToImageX(1), 13);

    // Enlarged until the picture fits: no range, centred; shrunk again: the
    // scroll starts from the middle.
    v.Layout(400, 300, dib);
    EXPECT_EQ(v.ScrollMaxX, 0);
    EXPECT_EQ(v.ScrollX, 0);
    EXPECT_EQ(v.Box, (ViewBox{100, 70, 200, 160}));
    v.Layout(150, 300, dib);
    EXPECT_EQ(v.ScrollX, 25);
    // A kept share of the range: 40 of 50 becomes 80 of 100.
    v.SetScrollInfo(40, 0);
    v.Layout(100, 300, dib);
    EXPECT_EQ(v.ScrollMaxX, 100);
    EXPECT_EQ(v.ScrollX, 80);
}

TEST(ImageViewLayout, ScrollDragFollowsTheMouseWithinTheRange) {
    const imaging::cDIB& dib = Picture(100, 80);
    ImageViewLayout v;
    v.SetZoom(2);
    v.Layout(150, 300, dib);
    v.Press(true, 60, 40);
    EXPECT_TRUE(v.DragScroll(50, 40));  // ten pixels to the left
    EXPECT_EQ(v.ScrollX, 35);
    EXPECT_TRUE(v.DragScroll(0, 40));
    EXPECT_EQ(v.ScrollX, 50);          // never past the range
    EXPECT_FALSE(v.DragScroll(-30, 90));  // nothing left to move: no Scroll
    EXPECT_EQ(v.ScrollX, 50);
    EXPECT_EQ(v.ScrollY, 0);
    EXPECT_FALSE(v.Release());
    EXPECT_FALSE(v.Dragging);
}

TEST(ImageViewLayout, FitModeShrinksThePictureAndDividesPositions) {
    const imaging::cDIB& dib = Picture(400, 100);
    ImageViewLayout v;
    v.FitMode = true;
    v.Layout(200, 200, dib);
    EXPECT_EQ(v.Box, (ViewBox{0, 75, 200, 50}));
    EXPECT_EQ(v.Frame.ScaleFactor(), 0.5f);
    EXPECT_EQ(v.ToImageX(10), 20);
    EXPECT_EQ(v.ToImageY(7), 14);
    EXPECT_EQ(v.PaintBlock(dib), (StretchBlock{0, 0, 200, 50, 0, 0, 400, 100}));
    // A small picture is not enlarged.
    const imaging::cDIB& small = Picture(40, 30);
    v.Layout(200, 200, small);
    EXPECT_EQ(v.Box, (ViewBox{80, 85, 40, 30}));
    EXPECT_EQ(v.Frame.ScaleFactor(), 1.0f);
}

TEST(ImageViewLayout, ZoomBelowOneAndNoPicture) {
    ImageViewLayout v;
    v.SetZoom(0);
    EXPECT_EQ(v.Zoom(), 1);
    v.SetZoom(-4);
    EXPECT_EQ(v.Zoom(), 1);
    imaging::cDIB none;
    v.Box = {3, 3, 9, 9};
    EXPECT_FALSE(v.Layout(150, 300, none));
    EXPECT_EQ(v.Box, (ViewBox{-1, -1, 0, 0}));
    EXPECT_EQ(v.PaintBlock(none), StretchBlock{});
}

// The largest page at the largest zoom: the magnified picture would be far
// past 32 bits; it is held at the widget limit instead.
TEST(ImageViewLayout, AZoomPastTheWidgetLimitIsHeldNotOverflowed) {
    const imaging::cDIB& dib = Picture(2207, 2591);
    ImageViewLayout v;
    v.SetZoom(INT32_MAX);
    EXPECT_EQ(v.Zoom(), INT32_MAX);
    const int32_t held = static_cast<int32_t>(ImageViewLayout::kMaxExtent / 2591);
    EXPECT_EQ(v.ViewZoom(2207, 2591), held);
    v.Layout(800, 600, dib);
    EXPECT_EQ(v.ScrollMaxX, int64_t{2207} * held - 800);
    EXPECT_EQ(v.ScrollMaxY, int64_t{2591} * held - 600);
    EXPECT_EQ(v.Frame.ScaleFactor(), static_cast<float>(held));
    const StretchBlock b = v.PaintBlock(dib);
    EXPECT_EQ(b.xSrc, v.ScrollX / held);
    EXPECT_EQ(b.wSrc, 2);
    EXPECT_LE(b.xSrc + b.wSrc, 2207 + 1);
    v.SetScrollInfo(INT32_MAX, -5);
    EXPECT_EQ(v.ScrollX, v.ScrollMaxX);
    EXPECT_EQ(v.ScrollY, 0);
    const auto visible = v.VisibleRect();
    EXPECT_EQ(visible.left, v.ScrollMaxX / held);
    EXPECT_LE(visible.right, 2207);
}

TEST(ImageViewLayout, CropDragDrawsABandFromThePressAndEndsAsACropDrag) {
    const imaging::cDIB& dib = Picture(100, 80);
    ImageViewLayout v;
    v.SetZoom(2);
    v.Layout(150, 300, dib);  // scrolled 25 to the right
    v.WorkMode = ImageViewLayout::kCropSelect;
    v.Frame.Init(0, 0, 100, 80);
    v.Press(true, 10, 40);
    v.DragFrame(70, 10);
    EXPECT_EQ(v.Frame.FrameRect(), (platform::gdi::RECT{17, 5, 47, 20}));
    // The band is the frame in box pixels: doubled, less the scroll.
    EXPECT_EQ(v.BandRect, (platform::gdi::RECT{9, 10, 69, 40}));
    v.DragFrame(10, 40);  // back at the anchor: no frame, no band
    EXPECT_FALSE(v.HasBand());
    v.DragFrame(400, 400);
    EXPECT_TRUE(v.Release());
    EXPECT_FALSE(v.HasBand());
    v.Frame.Crop();
    EXPECT_EQ(v.Frame.FrameRect(), (platform::gdi::RECT{17, 20, 100, 80}));
}
