#include "platform/memory/PlainArray.h"

#include <cstdint>
#include <gtest/gtest.h>

using platform::PlainArray;

namespace {
struct Pair {
    uint32_t a = 0;
    uint32_t b = 0;
};
}  // namespace

TEST(PlainArray, GrowsKeepsAndCopies) {
    PlainArray<Pair> array;
    array.push_back({1, 2});
    // An element of its own, pushed while growing moves the storage.
    for (int i = 0; i < 100; ++i) array.push_back(array[0]);
    ASSERT_EQ(array.size(), 101u);
    EXPECT_EQ(array[100].a, 1u);
    EXPECT_EQ(array[100].b, 2u);

    array.resize(103);
    EXPECT_EQ(array[102].a, 0u);
    const Pair fields[] = {{7, 8}, {9, 10}};
    array.AppendStreamed(fields, 2, 4);
    PlainArray<Pair>::EndStreaming();
    ASSERT_EQ(array.size(), 107u);
    EXPECT_EQ(array[103].a, 7u);
    EXPECT_EQ(array[104].b, 10u);
    EXPECT_EQ(array[105].a, 0u);
    EXPECT_EQ(array[106].b, 0u);

    PlainArray<Pair> copy = array;
    array.clear();
    EXPECT_EQ(array.size(), 0u);
    ASSERT_EQ(copy.size(), 107u);
    EXPECT_EQ(copy[104].a, 9u);
    PlainArray<Pair> moved = std::move(copy);
    EXPECT_EQ(moved[100].b, 2u);
    copy = moved;
    EXPECT_EQ(copy[103].b, 8u);
}

// An array begun in a room of the caller's fills the room in place, moves
// out with its elements when it grows past it, and leaves the room alone.
TEST(PlainArray, GrowsOutOfABorrowedRoom) {
    Pair room[4] = {};
    Pair* const first = room;
    {
        PlainArray<Pair> array(room, 4);
        for (uint32_t i = 0; i < 4; ++i) *array.Extend(1) = {i, i + 10};
        EXPECT_EQ(array.data(), first);
        EXPECT_EQ(room[3].b, 13u);
        array.push_back({4, 14});
        EXPECT_NE(array.data(), first);
        ASSERT_EQ(array.size(), 5u);
        for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(array[i].b, i + 10) << i;
        room[0] = {99, 99};  // the room is the caller's again
        EXPECT_EQ(array[0].a, 0u);
    }
    {
        // Given back unmoved, as when a batch stays within its room.
        PlainArray<Pair> array(room, 4);
        array.push_back({5, 6});
        PlainArray<Pair> moved = std::move(array);
        EXPECT_EQ(moved.data(), first);
        EXPECT_EQ(room[0].b, 6u);
    }
    EXPECT_EQ(room[0].a, 5u);  // still readable: nothing freed it
}
