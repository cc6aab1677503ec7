/*
 * Checks the regions that give windows their shape, and what the shape does to the pointer. The
 * first test asks the computed region directly about single points. The other two apply a shape to
 * a child widget and use childAt on the parent to see whether a click would still land on the
 * child. childAt finds visible children only, so the parent is shown before it is asked.
 */
#include "platform/geometry/Units.h"
#include "platform/widgets/WindowShape.h"

#include <QApplication>
#include <QFrame>
#include <gtest/gtest.h>

using namespace platform;

TEST(WindowShape, RoundRectCutsOnlyTheCorners) {
    // The start screen: 10110 x 6930 twips with a 75-pixel corner ellipse.
    const int width = units::TwipsToPixels(10110);
    const int height = units::TwipsToPixels(6930);
    const QRegion region = RoundRectRegion(width, height, 75, 75);
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, width, height));
    // The corner arc has a radius of 37.5. The centre of pixel (8,8) lies about 41 from the arc's
    // centre and is cut; that of (20,20) lies about 25 away and stays.
    for (const QPoint corner : {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1), QPoint(width - 1, height - 1),
                                QPoint(8, 8), QPoint(width - 9, height - 9)})
        EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
    // (37,0) and (0,37) are where the arc meets the straight edges, so the bounding rectangle
    // keeps its full size.
    for (const QPoint inside : {QPoint(37, 0), QPoint(0, 37), QPoint(width - 1, height / 2), QPoint(width / 2, height - 1),
                                QPoint(20, 20), QPoint(width / 2, height / 2)})
        EXPECT_TRUE(region.contains(inside)) << inside.x() << "," << inside.y();

    // An ellipse larger than the window is clamped; no ellipse keeps the rectangle.
    EXPECT_EQ(RoundRectRegion(40, 30, 0, 0), QRegion(0, 0, 40, 30));
    EXPECT_EQ(RoundRectRegion(40, 30, 500, 500).boundingRect(), QRect(0, 0, 40, 30));
    // A window without width has no shape, whatever the ellipse.
    EXPECT_TRUE(RoundRectRegion(0, 30, 10, 10).isEmpty());
}

TEST(WindowShape, RoundedWindowIsDrawnAndClickedOnlyInsideItsShape) {
    QWidget window;
    auto* child = new QWidget(&window);
    // The child fills the parent, so a miss at (1,1) can only come from its shape.
    child->setGeometry(0, 0, 200, 100);
    window.resize(200, 100);
    window.show();
    MakeWindowRounded(*child, 40, 40);
    EXPECT_EQ(window.childAt(1, 1), nullptr) << "the pointer goes through the cut corner";
    EXPECT_EQ(window.childAt(100, 50), child);
}

TEST(WindowShape, SeeThroughClientKeepsOnlyTheFrame) {
    QWidget window;
    window.resize(300, 200);
    auto* framed = new QFrame(&window);
    framed->setFrameStyle(QFrame::Box | QFrame::Plain);
    framed->setLineWidth(3);
    framed->setGeometry(10, 10, 100, 80);
    auto* borderless = new QWidget(&window);
    borderless->setGeometry(150, 10, 100, 80);
    window.show();

    MakeClientSeeThrough(*framed);
    EXPECT_TRUE(framed->mask().contains(QPoint(1, 40)));
    EXPECT_TRUE(framed->mask().contains(QPoint(50, 78)));
    EXPECT_FALSE(framed->mask().contains(QPoint(50, 40)));
    // childAt takes parent coordinates: less the child's origin (10,10), this is (1,40) in the
    // 3-pixel frame, and (60,50) below is (50,40) in the client.
    EXPECT_EQ(window.childAt(11, 50), framed) << "the frame stays clickable";
    EXPECT_EQ(window.childAt(60, 50), nullptr) << "clicks in the client reach what lies behind";

    MakeClientSeeThrough(*borderless);
    // Qt treats an empty mask as no mask, which would leave the whole widget visible and
    // clickable. The region must therefore hold something, but outside the widget.
    EXPECT_FALSE(borderless->mask().isEmpty()) << "a shape is in force...";
    EXPECT_FALSE(borderless->mask().intersects(borderless->rect())) << "...that leaves nothing of the window";
    EXPECT_EQ(window.childAt(200, 50), nullptr);
    // With client and window equal the frame region is empty, which is the borderless case above.
    EXPECT_EQ(FrameOnlyRegion(QRect(0, 0, 50, 50), QRect(0, 0, 50, 50)), QRegion());
}
