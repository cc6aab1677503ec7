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

// An array in huge pages of its own: from the heap into a block aligned to
// a huge page once it passes a megabyte, its values kept through growing,
// copying and moving.
TEST(PlainArray, InHugePagesKeepsItsValuesFromTheHeapIntoItsOwnBlock) {
    using Array = PlainArray<uint64_t, platform::ArrayRoom::HugePages>;
    constexpr size_t kHugePage = size_t{2} << 20;
    const size_t count = 600000;  // past two huge pages
    Array array;
    for (uint64_t i = 0; i < count; ++i) array.push_back(i * 3);
    ASSERT_EQ(array.size(), count);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(array.data()) % kHugePage, 0u);
    EXPECT_GE(array.capacity() * sizeof(uint64_t), count * sizeof(uint64_t));
    Array copy = array;
    Array moved = std::move(copy);
    array.clear();
    array.push_back(7);
    EXPECT_EQ(array[0], 7u);
    for (size_t i = 0; i < count; i += 997) ASSERT_EQ(moved[i], i * 3) << i;
    EXPECT_EQ(moved[count - 1], (count - 1) * 3);
    array = moved;  // over an array holding a block of its own
    EXPECT_EQ(array.size(), count);
    EXPECT_EQ(array[count - 1], (count - 1) * 3);
    Array small;  // under a megabyte it stays on the heap
    small.resize(1000);
    EXPECT_EQ(small[999], 0u);
}
