#include "platform/runtime/ParallelRanges.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace platform {

unsigned WorkerThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 2 ? cores - 2 : 1u, 1u, 4u);
}

namespace {
// Ranges a thread takes on average: a thread the system sets aside for a
// while (the machine is shared) then holds up only the range it is in,
// while the others take the rest.
constexpr std::size_t kRangesPerThread = 4;
}  // namespace

std::size_t RangeCount(std::size_t count, std::size_t least) {
    const std::size_t most = (std::size_t{WorkerThreads()} + 1) * kRangesPerThread;
    return std::clamp<std::size_t>(count / std::max<std::size_t>(least, 1), 1, most);
}

void ForEachRange(std::size_t count, std::size_t least,
                  const std::function<void(std::size_t range, std::size_t begin, std::size_t end)>& work) {
    const std::size_t ranges = RangeCount(count, least);
    auto bound = [&](std::size_t k) { return count / ranges * k + std::min(k, count % ranges); };
    // Each thread, this one included, takes the next range not yet taken
    // until none is left.
    std::atomic<std::size_t> next{0};
    auto take = [&] {
        for (std::size_t k = next.fetch_add(1, std::memory_order_relaxed); k < ranges;
             k = next.fetch_add(1, std::memory_order_relaxed))
            work(k, bound(k), bound(k + 1));
    };
    const std::size_t threads = std::min<std::size_t>(ranges, std::size_t{WorkerThreads()} + 1);
    std::vector<std::jthread> others;
    others.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) others.emplace_back(take);
    take();
}

}  // namespace platform
