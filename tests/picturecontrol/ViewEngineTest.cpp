/*
 * Checks the arithmetic behind scrolling without any widgets: when bars appear, their ranges,
 * where the view lies, and how panning moves it. The tests build an engine with a fixed viewport
 * and a chosen view size, call one of its operations and compare the resulting numbers. Bar ranges
 * run from 0 down to a negative maximum, and for a view that overflows, the bar's value is also
 * the view's left or top. Expected values are worked out by hand from the 400 x 300 viewport and
 * the 17-pixel bars.
 */
#include "picturecontrol/Panning.h"
#include "picturecontrol/ViewEngine.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace lumivex;
using Direction = ViewEngine::Direction;

namespace {

// A 400 x 300 viewport with 17-pixel bars and the classic system measurements.
ViewEngine Viewport(double viewWidth, double viewHeight) {
    ViewEngine engine;
    engine.hbar.height = 17;
    engine.vbar.width = 17;
    engine.SetViewportSize(400, 300);
    engine.view.width = viewWidth;
    engine.view.height = viewHeight;
    // The view's size was assigned directly to the fields, so the ranges, the visibility of the
    // bars and the view's position have yet to be derived from it.
    engine.UpdateScrollBars();
    return engine;
}

}  // namespace

TEST(ViewEngine, HorizontalBarOnlyWhenTheViewDoesNotFitWithRoomForTheVerticalBar) {
    struct Case {
        double viewWidth;
        bool bar;
        int max, value;
        double left;
    } cases[] = {
        {300, false, 0, 0, 50},       // fits: centred, (400 - 300) / 2
        {382, false, 0, 0, 9},
        {383, true, -4, -2, -2},      // exactly 400 - 17 wide: the fit test is strict
        {600, true, -221, -110, -110},  // 383 - 600 - 4; the middle -110.5 goes to the even -110
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewWidth);
        // At a height of 100 the vertical bar stays hidden, yet its 17 pixels are still kept free
        // in the horizontal fit test. That is why a width of 383 gets a bar in a viewport of 400.
        const ViewEngine engine = Viewport(c.viewWidth, 100);
        EXPECT_EQ(engine.hbar.visible, c.bar);
        EXPECT_EQ(engine.hbar.max, c.max);
        EXPECT_EQ(engine.hbar.value, c.value);
        EXPECT_DOUBLE_EQ(engine.view.left, c.left);
        EXPECT_FALSE(engine.vbar.visible);
    }
    // Dragging the thumb to its end shows the picture's right edge at 379.
    ViewEngine engine = Viewport(600, 100);
    // The maximum is the most negative value: -221 + 600 = 379, which is the 383 pixels beside the
    // vertical bar less the allowance of 4.
    ASSERT_TRUE(engine.SetValue(Direction::Horizontal, -221));
    EXPECT_DOUBLE_EQ(engine.view.left + engine.view.width, 379);
}

TEST(ViewEngine, FittingViewIsCentredAndTheCornerBoxShowsOnlyWithBothBars) {
    const ViewEngine fits = Viewport(300, 200);
    EXPECT_DOUBLE_EQ(fits.view.left, 50);
    EXPECT_DOUBLE_EQ(fits.view.top, 50);
    EXPECT_FALSE(fits.corner.visible);
    // A height of 100 is below 300 - 17 = 283 and gets no vertical bar, while 500 does.
    EXPECT_FALSE(Viewport(600, 100).corner.visible);
    EXPECT_FALSE(Viewport(300, 500).corner.visible);
    EXPECT_TRUE(Viewport(600, 500).corner.visible);
}

TEST(ViewEngine, BarsLieAlongTheEdgesAndLeaveTheCornerToTheCornerBox) {
    struct Case {
        double viewWidth, viewHeight;
        double hWidth, vHeight;
    } cases[] = {
        {600, 500, 400 - 17 - 2, 300 - 17 - 2},  // both bars: each stops at the other
        {600, 100, 400 - 3, 300 - 17 - 2},       // horizontal only: it runs the full width
        {300, 500, 400 - 17 - 2, 300 - 3},
    };
    // Positions and lengths are worked out for hidden bars as well. In the second case the
    // vertical bar is not shown but still has its 281 pixels of height, and the corner box takes
    // its place from the lengths of both bars.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewWidth << " x " << c.viewHeight);
        // One pass from bars hidden to bars shown: the corner box already follows them.
        const ViewEngine engine = Viewport(c.viewWidth, c.viewHeight);
        EXPECT_DOUBLE_EQ(engine.hbar.left, 0);
        EXPECT_DOUBLE_EQ(engine.hbar.top, 300 - 17 - 3);
        EXPECT_DOUBLE_EQ(engine.hbar.width, c.hWidth);
        EXPECT_DOUBLE_EQ(engine.vbar.top, 0);
        EXPECT_DOUBLE_EQ(engine.vbar.left, 400 - 17 - 3);
        EXPECT_DOUBLE_EQ(engine.vbar.height, c.vHeight);
        EXPECT_DOUBLE_EQ(engine.corner.left, engine.hbar.width);
        EXPECT_DOUBLE_EQ(engine.corner.top, engine.vbar.height);
        EXPECT_DOUBLE_EQ(engine.corner.width, 17);
        EXPECT_DOUBLE_EQ(engine.corner.height, 17);
    }
}

TEST(ViewEngine, BarValuesMoveTheViewByExactlyTheirChange) {
    ViewEngine engine = Viewport(600, 500);
    ASSERT_TRUE(engine.vbar.visible);
    // The middle of the range was -110, so the value changes by -40 and takes the view from -110
    // to -150.
    EXPECT_TRUE(engine.SetValue(Direction::Horizontal, -150));
    EXPECT_DOUBLE_EQ(engine.view.left, -150);
    EXPECT_TRUE(engine.SetValue(Direction::Vertical, engine.vbar.max));
    EXPECT_DOUBLE_EQ(engine.view.top, engine.vbar.max);

    // Outside the range: refused, nothing moves.
    EXPECT_FALSE(engine.SetValue(Direction::Horizontal, 1));
    EXPECT_FALSE(engine.SetValue(Direction::Horizontal, -222));
    EXPECT_EQ(engine.hbar.value, -150);
    EXPECT_DOUBLE_EQ(engine.view.left, -150);

    // The value it already has notifies nothing: the view stays where it is.
    engine.view.left = -7;
    // The view was put at -7 by hand, out of step with the bar. Had SetValue placed the view from
    // the value instead of from the change, it would have jumped to -150.
    EXPECT_TRUE(engine.SetValue(Direction::Horizontal, -150));
    EXPECT_DOUBLE_EQ(engine.view.left, -7);
}

// The range is tested after rounding: 32767.5 goes to the even 32768 and no longer fits, while
// -32768.5 goes to the even -32768 and just does. NaN has no nearest integer and gives no value.
TEST(ViewEngine, Nearest16RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
    struct Case {
        double value;
        std::optional<int> expected;
    } cases[] = {
        {-110.5, -110}, {9.5, 10}, {576.5, 576}, {-0.4, 0}, {32767.4, 32767},
        {32767.5, std::nullopt}, {-32768.5, -32768}, {-32769, std::nullopt}, {NAN, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto got = Nearest16(c.value);
        // Has to be fatal, because the comparison below reads the expected value whenever a result
        // came back.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.expected);
        }
    }
}

TEST(ViewEngine, ZoomsAndResizesPutTheViewBackInTheMiddle) {
    ViewEngine engine = Viewport(600, 100);
    engine.SetValue(Direction::Horizontal, -50);  // the user scrolled
    engine.SizeView(700, 100);
    EXPECT_EQ(engine.hbar.max, 383 - 700 - 4);
    // The maximum is -321 and its middle -160.5, which goes to the even -160. The scrolled -50 is
    // forgotten.
    EXPECT_EQ(engine.hbar.value, -160);
    EXPECT_DOUBLE_EQ(engine.view.left, -160);

    engine.SetValue(Direction::Horizontal, -10);
    // The new size goes in first, then ViewportResized works out the ranges from it: 500 - 17 =
    // 483 pixels now remain for the view.
    engine.SetViewportSize(500, 300);
    engine.ViewportResized();
    EXPECT_EQ(engine.hbar.max, 483 - 700 - 4);
    EXPECT_EQ(engine.hbar.value, -110);
    EXPECT_DOUBLE_EQ(engine.view.left, -110);
}

TEST(ViewEngine, RefusedSizesAndOversizedRangesKeepWhatWasThere) {
    ViewEngine engine = Viewport(600, 100);
    // Neither a negative size nor NaN is taken over; width and height both keep their old values.
    engine.SizeView(-10, NAN);
    EXPECT_DOUBLE_EQ(engine.view.width, 600);
    EXPECT_DOUBLE_EQ(engine.view.height, 100);

    // A view far wider than a 16-bit range keeps the previous maximum.
    engine.SizeView(100000, 100);
    // The new maximum would be 383 - 100000 - 4 = -99621, below the -32768 that 16 bits can hold.
    EXPECT_EQ(engine.hbar.max, -221);
    EXPECT_TRUE(engine.hbar.visible);
}

TEST(ViewEngine, ResetViewCentresTheNaturalSizeAndRangesTheBars) {
    ViewEngine engine = Viewport(0, 0);
    engine.ResetView(300, 200);
    EXPECT_TRUE(engine.view.visible);
    EXPECT_DOUBLE_EQ(engine.view.left, 50);  // fitting directions re-centre without the allowance
    EXPECT_DOUBLE_EQ(engine.view.top, 50);

    engine.ResetView(600, 200);
    EXPECT_EQ(engine.hbar.value, -110);
    EXPECT_DOUBLE_EQ(engine.view.left, -110);
    // Still (300 - 200) / 2: the horizontal bar, now visible, takes nothing from the height used
    // for centring.
    EXPECT_DOUBLE_EQ(engine.view.top, 50);
}

TEST(Panning, EachPixelOfMovementIsOneUnitOfBarValueAndOutOfRangeStepsAreDropped) {
    struct Case {
        int start;
        int dx;
        int expected;
    } cases[] = {
        {-50, 10, -60},    // dragging right brings more of the right part into sight
        {-50, -20, -30},
        {-50, -80, -50},   // +30 is outside 0..-200: the step is dropped whole, not clamped
        {-3, -5, -3},
        {-195, 10, -195},
        {-50, 0, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " by " << c.dx);
        ViewEngine engine = Viewport(579, 100);  // maximum 383 - 579 - 4 = -200
        ASSERT_EQ(engine.hbar.max, -200);
        engine.SetValue(Direction::Horizontal, c.start);
        // The new value is the old one minus the movement: 10 to the right takes -50 to -60, but
        // -195 would become -205, beyond -200, and stays.
        PanStep(engine, 100, 100, 100 + c.dx, 100);
        EXPECT_EQ(engine.hbar.value, c.expected);
        EXPECT_DOUBLE_EQ(engine.view.left, c.expected);
    }
}

TEST(Panning, MovesOnlyAlongVisibleBarsAndStartsOnlyWithTheLeftButtonAlone) {
    ViewEngine tall = Viewport(300, 600);  // only the vertical bar
    const double left = tall.view.left;
    const int value = tall.vbar.value;
    // Moves 10 to the left and 20 up. Without a horizontal bar the 10 is ignored, and the 20 up
    // raises the vertical value by 20.
    PanStep(tall, 50, 50, 40, 30);
    EXPECT_DOUBLE_EQ(tall.view.left, left);
    EXPECT_EQ(tall.vbar.value, value + 20);

    const ViewEngine fits = Viewport(300, 200);
    struct Case {
        bool panActive;
        int button;
        // A reference, so the table uses the two engines above without copying them; they must
        // outlive it.
        const ViewEngine& engine;
        bool starts;
    } cases[] = {
        {true, 1, tall, true}, {false, 1, tall, false}, {true, 2, tall, false},
        {true, 3, tall, false}, {true, 1, fits, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panActive << " " << c.button);
        // Button 3 combines the bits of 1 and 2 and is refused, so the value must equal 1, not
        // merely contain it. With the fitting view no bar is visible and there is nothing to pan.
        EXPECT_EQ(StartsPanDrag(c.panActive, c.button, c.engine), c.starts);
    }
}
