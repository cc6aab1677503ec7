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
