#include "platform/memory/LargeBuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

struct Stretches {
    std::uintptr_t base;  // the first stretch's address
    std::uintptr_t bytes;  // from one stretch to the next
    std::size_t count;
};

std::vector<const void*> StartsOf(const Stretches& s) {
    std::vector<const void*> starts;
    for (std::size_t k = 0; k < s.count; ++k) starts.push_back(reinterpret_cast<const void*>(s.base + k * s.bytes));
    return starts;
}

std::uintptr_t PageOf(const void* at) { return reinterpret_cast<std::uintptr_t>(at) / kHugePage; }

}  // namespace

// Every stretch is taken once; the stretches of a page are taken in their
// own order, its first one before any other; and while eight pages each
// have eight stretches or more, no two of any eight turns in a row begin in
// the same page, so threads taking turns at once fault different pages.
TEST(HugePageTurns, EightTurnsInARowBeginInEightPagesAndEveryStretchIsTakenOnce) {
    const std::uintptr_t aligned = kHugePage * 4096;
    for (const Stretches& s : {Stretches{aligned, 256 << 10, 200}, Stretches{aligned + 40, 256 << 10, 203},
                               Stretches{aligned + 40, 64 << 10, 1000}, Stretches{aligned, 256 << 10, 1},
                               Stretches{aligned, 256 << 10, 0}}) {
        const std::vector<const void*> starts = StartsOf(s);
        const std::vector<std::size_t> turns = platform::HugePageTurns(starts);
        std::vector<std::size_t> sorted = turns;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::size_t> all(s.count);
        std::iota(all.begin(), all.end(), 0);
        ASSERT_EQ(sorted, all) << s.count << " stretches of " << s.bytes;
        for (std::size_t t = 1; t < turns.size(); ++t)
            for (std::size_t u = 0; u < t; ++u) {
                if (PageOf(starts[turns[u]]) == PageOf(starts[turns[t]])) {
                    EXPECT_LT(turns[u], turns[t]);
                }
            }
        // Stretches per page, the same in every page here; full groups only.
        const std::size_t perPage = kHugePage / s.bytes;
        const std::size_t full = s.count / (8 * perPage) * (8 * perPage);
        for (std::size_t t = 0; t < full; ++t)
            for (std::size_t u = t + 1; u < std::min(t + 8, full); ++u)
                EXPECT_NE(PageOf(starts[turns[t]]), PageOf(starts[turns[u]]))
                    << "turns " << t << " and " << u << " of " << s.count << " stretches of " << s.bytes;
    }
}

// Stretches of a huge page or more each begin in pages of their own: they
// are taken as they come.
TEST(HugePageTurns, StretchesOfAPageOrMoreAreTakenInTheirOwnOrder) {
    const std::vector<const void*> starts = StartsOf({kHugePage * 4096 + 40, 3 << 20, 40});
    std::vector<std::size_t> inOrder(starts.size());
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(platform::HugePageTurns(starts), inOrder);
}
