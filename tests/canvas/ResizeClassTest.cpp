/*
 * Tests for resizing and moving a control with the mouse. The caller puts the pointer position and
 * button into the object's fields and calls Resize, which compares them with the control's edges,
 * sets the pointer of the container and, with the button down, sizes the control and fills in a
 * text. Positions are in twips.
 */
#include "canvas/ResizeClass.h"
#include "platform/picture/ControlGeometry.h"

#include <QWidget>
#include <gtest/gtest.h>

using canvas::ResizeClass;
using platform::ControlHeight;
using platform::ControlWidth;

namespace {

// A picture 3000 x 1500 twips at 1500,1500 of its container, which is the
// box that shows the pointer: right edge 4500, bottom edge 3000.
struct Board {
    QWidget box;
    // The box owns and deletes the object. It must be declared first, since members are built in
    // order of declaration.
    QWidget* object = new QWidget(&box);
    ResizeClass mover;

    Board() { platform::MoveControl(*object, 1500, 1500, 3000, 1500); }

    void resizeAt(float x, float y, int button) {
        mover.X = x;
        mover.Y = y;
        mover.Button = button;
        mover.Resize(*object, box);
    }
};

}  // namespace

TEST(ResizeClass, JustRightOfTheRightEdgeSizesTheWidth) {
    Board b;
    b.resizeAt(4505, 2000, 0);
    EXPECT_EQ(ResizeClass::PointerOf(b.box), 9);
    EXPECT_EQ(ControlWidth(*b.object), 3000);

    b.resizeAt(4505, 2000, 1);
    EXPECT_EQ(ResizeClass::PointerOf(b.box), 9);
    EXPECT_EQ(ControlWidth(*b.object), 3005);  // the distance from the left edge
    EXPECT_EQ(ControlHeight(*b.object), 1500);
    EXPECT_EQ(b.mover.TextStr(), QStringLiteral("Picture Size 3005x1500"));
}

TEST(ResizeClass, LeftOfTheLeftEdgeNothingResizes) {
    Board b;
    b.resizeAt(1400, 2000, 1);
    EXPECT_EQ(ResizeClass::PointerOf(b.box), 99);
    EXPECT_EQ(ControlWidth(*b.object), 3000);
    EXPECT_EQ(ControlHeight(*b.object), 1500);
    EXPECT_TRUE(b.mover.TextStr().isEmpty());
}

TEST(ResizeClass, TheBottomEdgeAloneStillReportsBothSides) {
    Board b;
    b.resizeAt(2000, 3010, 1);
    EXPECT_EQ(ResizeClass::PointerOf(b.box), 7);
    EXPECT_EQ(ControlHeight(*b.object), 1510);
    EXPECT_EQ(b.mover.TextStr(), QStringLiteral("Picture Size 3000x1510"));
}

TEST(ResizeClass, AHiddenObjectIsLeftAloneAndAMoveFollowsTheMouse) {
    Board b;
    // The box is never shown, so isVisible() is false in the other tests too; only an explicit
    // hide() may stop the resizing.
    b.object->hide();
    b.resizeAt(4505, 2000, 1);
    EXPECT_EQ(ResizeClass::PointerOf(b.box), 0);
    EXPECT_EQ(ControlWidth(*b.object), 3000);

    b.mover.SetStartUpPosX = 100;
    b.mover.SetStartUpPosY = 200;
    b.mover.MovePosX = 400;
    b.mover.MovePosY = 100;
    // Left becomes 1500 + 400 - 100 = 1800 and top 1500 + 100 - 200 = 1400.
    b.mover.MoveTheObject(*b.object);
    EXPECT_EQ(platform::ControlLeft(*b.object), 1800);
    EXPECT_EQ(platform::ControlTop(*b.object), 1400);
}
