/*
 * Paints on the placed chart's page with simulated mouse events and judges each tool by the pixels
 * it changes. A test picks a tool through the toolbox form, sets pen, colour or eraser size in
 * state shared with the program, sends press, move and release to MainPic, and compares copies of
 * its surface taken before and after. The order matters: options must be set before the press, and
 * the "before" image must be taken after any preparation that itself paints.
 */
#include "CanvasFixture.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/PictureSurface.h"
#include "support/CanvasAccess.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

using canvas::frmCanvas;

namespace {

// The box of the pixels that differ between two images of one size.
QRect Difference(const QImage& a, const QImage& b) {
    // Starts null, and uniting a null QRect with a pixel gives just that pixel, so equal images
    // return an empty box. The loops follow a's size, so b must not be smaller.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

// A canvas with the first chart placed; the painting tools work on the
// white page below the chart, in pixels.
class PaintingToolsTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        page = &PlacedChart();
    }

    void choose(int code) { platform::Load<canvas::frmToolbox>(false).tools_ButtonClick(code); }
    // The list counts from zero: pen size 10 is index 9.
    void penSize(int size) { platform::Load<canvas::frmToolOptions>(false).CDr->SetListIndex(size - 1); }
    platform::PictureSurface& surface() { return CanvasUi(*page).MainPic->Surface(); }
    // A deep copy, so strokes painted later on the surface cannot change an image a test has kept.
    QImage image() { return surface().Image().copy(); }

    void press(QPoint at, int shift = 0) {
        CanvasUi(*page).MainPic->MouseDown(platform::vbLeftButton, shift, at.x(), at.y());
    }
    void move(QPoint at, int shift = 0) {
        CanvasUi(*page).MainPic->MouseMove(platform::vbLeftButton, shift, at.x(), at.y());
    }
    void release(QPoint at, int shift = 0) {
        CanvasUi(*page).MainPic->MouseUp(platform::vbLeftButton, shift, at.x(), at.y());
    }
    void drag(QPoint from, QPoint to, int shift = 0) {
        press(from, shift);
        move(to, shift);
        release(to, shift);
    }

    // Not owned, and null until SetUp; the helpers above that use it dereference it unchecked.
    frmCanvas* page = nullptr;
};

TEST_F(PaintingToolsTest, EraserCoversItsSizeFromThePointer) {
    choose(canvas::kToolFillColor);
    canvas::ToolState().currentColor = 0x0000FF;
    press({100, 600});  // the white page below the chart turns red
    release({100, 600});
    choose(canvas::kToolErase);
    // Taken after the fill, so the red itself does not count as a difference.
    const QImage before = image();
    canvas::ToolState().eraserSize = 6;
    press({100, 600});
    release({100, 600});
    // The pointer is the square's top left corner, not its centre: columns 100 to 105 and rows 600
    // to 605 change.
    EXPECT_EQ(Difference(before, image()), QRect(100, 600, 6, 6));
}

TEST_F(PaintingToolsTest, FreeHandDrawsAtThePenSizeAndLeavesPenOne) {
    choose(canvas::kToolFreeHand);
    penSize(10);
    const QImage before = image();
    drag({100, 600}, {200, 600});
    const QRect drawn = Difference(before, image());
    int across = 0;
    // Counts the changed pixels of column 150, midway along the stroke, so the shape of its ends
    // has no influence on the measured thickness.
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) across += image().pixel(150, y) != before.pixel(150, y);
    EXPECT_EQ(across, 10);
    EXPECT_EQ(surface().DrawWidth, 1);
}

TEST_F(PaintingToolsTest, AReleaseAwayFromTheLastMoveLeavesOnlyTheShape) {
    for (const int tool : {canvas::kToolDrawLine, canvas::kToolDrawArrow, canvas::kToolDrawRectangle,
                           canvas::kToolDrawEllipse}) {
        choose(tool);
        penSize(3);
        const QImage before = image();
        press({100, 600});
        move({180, 640});
        // Goes down to y 700, past the release at 660, so a preview left behind would show outside
        // the final shape.
        move({150, 700});
        release({220, 660});
        const QImage drawn = image();

        // The same shape drawn in one go, from the page as it was.
        surface().SetPicture(before);
        press({100, 600});
        release({220, 660});
        EXPECT_EQ(drawn, image()) << "tool " << tool;
        // The comparison above would also hold for a tool that drew nothing at all, hence this
        // check.
        EXPECT_FALSE(Difference(before, drawn).isEmpty()) << "tool " << tool;
    }
}

TEST_F(PaintingToolsTest, ShiftAndCtrlHeldThroughTheDragBindTheShape) {
    struct Case {
        int tool, shift;
        QRect drawn;  // pen 1, from (100,600) towards (220,660)
    };
    // The drag spans 120 by 60. Shift keeps the shorter side for both, and with both end pixels
    // counted 60 becomes 61; Ctrl keeps y at 600, so the line is 121 by 1.
    for (const Case& c : {Case{canvas::kToolDrawRectangle, 1, QRect(100, 600, 61, 61)},  // a square
                          Case{canvas::kToolDrawLine, 2, QRect(100, 600, 121, 1)}}) {   // level
        choose(c.tool);
        const QImage before = image();
        drag({100, 600}, {220, 660}, c.shift);
        EXPECT_EQ(Difference(before, image()), c.drawn) << "tool " << c.tool;
        // Without this the line would run over the rectangle's top edge, and its first 61 pixels
        // would not count as changed.
        surface().SetPicture(before);
    }
}

TEST_F(PaintingToolsTest, BoxesWithoutWidthDrawNothing) {
    choose(canvas::kToolDrawRectangle);
    const QImage before = image();
    press({100, 600});
    // Brings up a shape of real size first, so the test also shows that its preview is gone after
    // the release.
    move({150, 650});
    release({100, 600});
    EXPECT_EQ(image(), before) << "a rectangle released on its press point";
    choose(canvas::kToolDrawEllipse);
    press({100, 600});
    move({150, 650});
    release({100, 700});
    EXPECT_EQ(image(), before) << "an ellipse released with its press point's x";
}

TEST_F(PaintingToolsTest, EveryReleasePushesAStrokeThatUndoTakesBack) {
    choose(canvas::kToolDrawLine);
    const QImage blank = image();
    const int ring = page->Ring().Current();
    drag({100, 600}, {200, 620});
    const QImage first = image();
    choose(canvas::kToolDrawRectangle);
    drag({120, 640}, {200, 700});
    CanvasUi(*page).MainPic->MouseDown(platform::vbRightButton, 0, 10, 10);
    CanvasUi(*page).MainPic->MouseUp(platform::vbRightButton, 0, 10, 10);
    // Two drags and one right click make three steps, though the click paints nothing. The first
    // undo therefore takes back the click, the second the rectangle, the third the line.
    EXPECT_EQ(page->Ring().Current(), ring + 3);
    page->pUndo();
    page->pUndo();
    EXPECT_EQ(image(), first);
    page->pUndo();
    EXPECT_EQ(image(), blank);
}

// Every painting tool once, over the chart, in colours of its own.
TEST_F(PaintingToolsTest, EveryShapeOverTheChart) {
    struct Stroke {
        int tool;
        int32_t colour;
        QPoint from, to;
    };
    // Painted in this order on one page, so later strokes lie over earlier ones. The fill starts
    // and ends on one point.
    const Stroke strokes[] = {{canvas::kToolFillColor, 0xC0F0FF, {400, 500}, {400, 500}},
                              {canvas::kToolFreeHand, 0x008000, {60, 60}, {260, 160}},
                              {canvas::kToolDrawLine, 0x0000FF, {40, 220}, {300, 40}},
                              {canvas::kToolDrawArrow, 0xFF0000, {80, 280}, {280, 200}},
                              {canvas::kToolDrawRectangle, 0x800080, {120, 90}, {330, 250}},
                              {canvas::kToolDrawEllipse, 0x0080FF, {30, 30}, {240, 190}},
                              {canvas::kToolErase, 0, {150, 150}, {200, 170}}};
    for (const Stroke& stroke : strokes) {
        choose(stroke.tool);
        penSize(4);
        canvas::ToolState().currentColor = stroke.colour;
        canvas::ToolState().eraserSize = 24;
        const QImage before = image();
        drag(stroke.from, stroke.to);
        EXPECT_NE(image(), before) << "tool " << stroke.tool;
    }
    const QImage shot = testing_support::Screenshot(main(), QStringLiteral("canvas-painting-tools"));
    testing_support::ExpectShowsAWindow(shot, main());
}
