/*
 * Tests for the geometry of dragged lines, boxes and arrows, as tables of named cases. One
 * function adjusts the end point of a drag according to the keys held; the other gives the two
 * outer ends of an arrow's head, or nothing when the coordinates are too large.
 */
#include "canvas/ShapePoints.h"

#include <gtest/gtest.h>
#include <string>

using namespace canvas;

namespace {

struct EndCase {
    const char* name;
    QPoint press;
    double x, y;
    // 0 is no key, 1 Shift, 2 Ctrl and 3 both.
    int shift;
    bool lineMode;
    QPoint end;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ConstrainEndPointTest : public ::testing::TestWithParam<EndCase> {};

struct ArrowCase {
    const char* name;
    QPoint from, to, p, q;
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class DrawArrowTest : public ::testing::TestWithParam<ArrowCase> {};

}  // namespace

TEST_P(ConstrainEndPointTest, Table) {
    const EndCase& c = GetParam();
    EXPECT_EQ(ConstrainEndPoint(c.press, c.x, c.y, c.shift, c.lineMode), c.end);
}

// Shift uses the smaller distance on both axes and keeps each direction: 60 and 30 give (130,
// 130), while 10 left and 60 up give (90, 90). Ctrl keeps the axis with the larger distance, in
// line mode only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstrainEndPointTest,
    ::testing::Values(EndCase{"ShiftTakesTheSmallerDistance", {100, 100}, 160, 130, 1, true, {130, 130}},
                      EndCase{"ShiftForTheBoxToo", {100, 100}, 160, 130, 1, false, {130, 130}},
                      EndCase{"ShiftUpAndLeft", {100, 100}, 90, 40, 1, false, {90, 90}},
                      EndCase{"ShiftEqualDistancesGiveThePointer", {100, 100}, 140, 60, 1, true, {140, 60}},
                      EndCase{"CtrlHorizontal", {100, 100}, 160, 130, 2, true, {160, 100}},
                      EndCase{"CtrlVertical", {100, 100}, 110, 30, 2, true, {100, 30}},
                      EndCase{"CtrlWithTheBoxIsFree", {100, 100}, 160, 130, 2, false, {160, 130}},
                      EndCase{"ShiftAndCtrlTogetherAreFree", {100, 100}, 160, 130, 3, true, {160, 130}},
                      EndCase{"HalvesRoundToEven", {0, 0}, 2.5, 3.5, 0, true, {2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DrawArrowTest, Table) {
    const ArrowCase& c = GetParam();
    const auto head = DrawArrow(c.from, c.to);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->p, c.p);
    EXPECT_EQ(head->q, c.q);
}

// The head's ends lie 7 back from the tip and 7 to either side, p on the left as seen along the
// arrow. For an arrow to the right, with y growing downwards, that is y = -7.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawArrowTest,
    ::testing::Values(ArrowCase{"Right", {0, 0}, {100, 0}, {93, -7}, {93, 7}},
                      ArrowCase{"Left", {100, 0}, {0, 0}, {7, 7}, {7, -7}},
                      ArrowCase{"Down", {50, 0}, {50, 100}, {57, 93}, {43, 93}},
                      ArrowCase{"NoLengthHasItsHeadOnTheTip", {5, 5}, {5, 5}, {5, 5}, {5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// The tip at x = 40000 is beyond 32767, the largest signed 16-bit value.
TEST(DrawArrow, HeadsBeyondShortCoordinatesAreLeftOff) { EXPECT_FALSE(DrawArrow({39000, 0}, {40000, 0})); }
