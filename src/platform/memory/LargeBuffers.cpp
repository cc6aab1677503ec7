#include "platform/memory/LargeBuffers.h"

#include <algorithm>
#include <cstdint>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

void AdviseHugePages(void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHugePage = 2u << 20;
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void FaultInNow(void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr uintptr_t kPage = 4096;
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (begin + kPage - 1) & ~(kPage - 1);
    const uintptr_t last = (begin + bytes) & ~(kPage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

PagesFaultedAhead::PagesFaultedAhead(std::vector<Region> regions) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Whole pages inside each region only; a huge page at a time, so that
    // a stop is heard soon.
    static constexpr uintptr_t kPage = 4096;
    static constexpr uintptr_t kStep = 2u << 20;
    std::erase_if(regions, [](const Region& r) { return r.bytes < 2 * kPage; });
    if (regions.empty()) return;
    thread_ = std::jthread([regions = std::move(regions)](std::stop_token stop) {
        for (const Region& region : regions) {
            const auto begin = reinterpret_cast<uintptr_t>(region.data);
            const uintptr_t first = (begin + kPage - 1) & ~(kPage - 1);
            const uintptr_t last = (begin + region.bytes) & ~(kPage - 1);
            for (uintptr_t at = first; at < last && !stop.stop_requested(); at += kStep)
                if (madvise(reinterpret_cast<void*>(at), std::min(kStep, last - at), MADV_POPULATE_WRITE) != 0) return;
        }
    });
#else
    (void)regions;
#endif
}

}  // namespace platform
