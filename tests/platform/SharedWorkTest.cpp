#include "platform/runtime/SharedWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Every piece runs once, however many helpers are asked for; with none,
// every piece runs on the caller's thread.
TEST(SharedWork, EveryPieceRunsOnceAndNoHelperMeansTheCallerAlone) {
    const std::thread::id caller = std::this_thread::get_id();
    using Case = std::pair<std::size_t, unsigned>;  // pieces, helpers
    for (const auto& [count, helpers] : {Case{0, 3}, Case{1, 3}, Case{5, 0}, Case{300, 0}, Case{300, 2}, Case{1000, 7}}) {
        std::vector<std::atomic<int>> seen(count);
        std::atomic<int> elsewhere{0};
        platform::ShareOut(count, helpers, [&](std::size_t k) {
            ++seen[k];
            if (std::this_thread::get_id() != caller) ++elsewhere;
        });
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const std::atomic<int>& n) { return n == 1; }))
            << count << " pieces, " << helpers << " helpers";
        if (helpers == 0) EXPECT_EQ(elsewhere, 0) << count;
    }
}

// A piece that throws does not end the program: its error comes back to
// the caller once every piece has run.
TEST(SharedWork, APiecesErrorComesBackAfterEveryPieceHasRun) {
    std::atomic<int> ran{0};
    try {
        platform::ShareOut(200, 3, [&](std::size_t k) {
            ++ran;
            if (k == 50) throw std::runtime_error("piece " + std::to_string(k));
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "piece 50");
    }
    EXPECT_EQ(ran, 200);
}
