/*
 * Sizes a split from the processor count and the least range size, then runs the ranges on
 * short-lived threads joined before returning.
 */
#include "platform/runtime/ParallelRanges.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace platform {

unsigned WorkerThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // An unknown processor count (0) gives one thread.
    return std::clamp(cores > 2 ? cores - 2 : 1u, 1u, 4u);
}

std::size_t RangeCount(std::size_t count, std::size_t least) {
    const std::size_t most = std::size_t{WorkerThreads()} + 1;
    // No items still make one empty range.
    return std::clamp<std::size_t>(count / std::max<std::size_t>(least, 1), 1, most);
}

void ForEachRange(std::size_t count, std::size_t least,
                  const std::function<void(std::size_t range, std::size_t begin, std::size_t end)>& work) {
    const std::size_t ranges = RangeCount(count, least);
    // The remainder goes one each to the first ranges: 10 items in 3 end at 4, 7, 10.
    auto bound = [&](std::size_t k) { return count / ranges * k + std::min(k, count % ranges); };
    std::vector<std::jthread> others;
    others.reserve(ranges - 1);
    for (std::size_t k = 1; k < ranges; ++k)
        others.emplace_back([&work, k, b = bound(k), e = bound(k + 1)] { work(k, b, e); });
    work(0, 0, bound(1));
}

}  // namespace platform
