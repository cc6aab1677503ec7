/*
 * Checks the arithmetic that resizes an object's box when a corner handle is dropped, and the
 * places of the four handles around it. In each resize the corner opposite the handle stays put.
 * ResizedByHandle takes the drop relative to the object's top left, ResizedToHandlePoint takes it
 * in the container's coordinates, and both return no box when nothing would be left of the object.
 */
#include "canvas/HandleGeometry.h"

#include <gtest/gtest.h>

using canvas::ObjectBox;

// A text at (1000, 800), 2000 x 600, and where each drop leaves it.
struct HandleCase {
    const char* handle;
    double x, y;
    // Empty when the drop must be refused.
    std::optional<ObjectBox> byHandle;  // drop point in the object's coordinates
};

// GoogleTest finds this by the argument's type and shows the handle and drop point when a case
// fails.
void PrintTo(const HandleCase& c, std::ostream* os) { *os << c.handle << " " << c.x << "," << c.y; }

class ResizedByHandleTest : public ::testing::TestWithParam<HandleCase> {};

TEST_P(ResizedByHandleTest, MovesTheNamedCornerToTheDrop) {
    const HandleCase& c = GetParam();
    const auto got = canvas::ResizedByHandle({1000, 800, 2000, 600}, QString::fromLatin1(c.handle), c.x, c.y);
    // Both must agree before the boxes are read, since the expected one is dereferenced below.
    ASSERT_EQ(got.has_value(), c.byHandle.has_value());
    if (got) {
        EXPECT_EQ(got->left, c.byHandle->left);
        EXPECT_EQ(got->top, c.byHandle->top);
        EXPECT_EQ(got->width, c.byHandle->width);
        EXPECT_EQ(got->height, c.byHandle->height);
    }
}

// For upperleft at (200, 100) the left is 1000 + 200 = 1200 and the width 2000 - 200 = 1800, so
// the right edge stays at 3000. Upper and lower case in the name do not matter, and an unknown
// name gives the box back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Drops, ResizedByHandleTest,
    ::testing::Values(HandleCase{"lowerright", 1500, 400, ObjectBox{1000, 800, 1500, 400}},
                      HandleCase{"upperright", 1500, 100, ObjectBox{1000, 900, 1500, 500}},
                      HandleCase{"upperleft", 200, 100, ObjectBox{1200, 900, 1800, 500}},
                      HandleCase{"lowerleft", 200, 400, ObjectBox{1200, 800, 1800, 400}},
                      HandleCase{"LowerRight", 1500, 400, ObjectBox{1000, 800, 1500, 400}},
                      HandleCase{"lowerrightM", 1500, 400, ObjectBox{1000, 800, 2000, 600}},
                      // On the far edge or beyond: no text would be left.
                      HandleCase{"lowerright", 0, 300, std::nullopt},
                      HandleCase{"upperleft", 2000, 100, std::nullopt},
                      HandleCase{"upperright", 1500, 600, std::nullopt},
                      HandleCase{"lowerleft", 2400, 300, std::nullopt}));

TEST(HandleGeometry, HandlesTouchTheCornersDiagonally) {
    // With 90 by 90 handles, the upper left one sits at 1000 - 90 = 910 and 800 - 90 = 710, while
    // the lower right one starts at the corner itself, 3000 and 1400.
    const canvas::HandlePlaces at = canvas::PlaceHandles({1000, 800, 2000, 600}, 90, 90);
    EXPECT_EQ(at.upperrightLeft, 3000);
    EXPECT_EQ(at.upperrightTop, 710);
    EXPECT_EQ(at.lowerrightLeft, 3000);
    EXPECT_EQ(at.lowerrightTop, 1400);
    EXPECT_EQ(at.upperleftLeft, 910);
    EXPECT_EQ(at.upperleftTop, 710);
    EXPECT_EQ(at.lowerleftLeft, 910);
    EXPECT_EQ(at.lowerleftTop, 1400);
}

TEST(HandleGeometry, ADropInTheContainerMayGrowTheObject) {
    const ObjectBox text{1000, 800, 2000, 600};
    EXPECT_EQ(canvas::ResizedToHandlePoint(text, QStringLiteral("lowerright"), 4000, 2000),
              (ObjectBox{1000, 800, 3000, 1200}));
    // The lower right corner (3000, 1400) is fixed, so the width is 3000 - 500 = 2500 and the
    // height 1400 - 300 = 1100.
    EXPECT_EQ(canvas::ResizedToHandlePoint(text, QStringLiteral("upperleft"), 500, 300),
              (ObjectBox{500, 300, 2500, 1100}));
    EXPECT_EQ(canvas::ResizedToHandlePoint(text, QStringLiteral("upperright"), 3500, 500),
              (ObjectBox{1000, 500, 2500, 900}));
    // 900 lies left of the fixed edge at 1000, so the width would be -100.
    EXPECT_FALSE(canvas::ResizedToHandlePoint(text, QStringLiteral("lowerright"), 900, 2000));
}
