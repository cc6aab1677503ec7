#include "platform/memory/LargeBuffers.h"

#include <algorithm>
#include <cstdint>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

namespace {

// Huge pages of a buffer whose first stretches are written at once.
constexpr size_t kHugePagesAtOnce = 8;
constexpr uintptr_t kHugePageBytes = 2u << 20;

}  // namespace

std::vector<size_t> HugePageTurns(const std::vector<const void*>& starts) {
    struct Turn {
        uintptr_t group;  // of kHugePagesAtOnce pages, from the first
        size_t rank;  // among the stretches beginning in its page
        size_t index;
    };
    std::vector<Turn> turns;
    turns.reserve(starts.size());
    const uintptr_t firstPage = starts.empty() ? 0 : reinterpret_cast<uintptr_t>(starts.front()) / kHugePageBytes;
    uintptr_t lastPage = firstPage;
    size_t rank = 0;
    for (size_t k = 0; k < starts.size(); ++k) {
        const uintptr_t page = reinterpret_cast<uintptr_t>(starts[k]) / kHugePageBytes;
        rank = k > 0 && page == lastPage ? rank + 1 : 0;
        lastPage = page;
        turns.push_back({(page - firstPage) / kHugePagesAtOnce, rank, k});
    }
    std::sort(turns.begin(), turns.end(), [](const Turn& a, const Turn& b) {
        return a.group != b.group ? a.group < b.group : a.rank != b.rank ? a.rank < b.rank : a.index < b.index;
    });
    std::vector<size_t> order;
    order.reserve(turns.size());
    for (const Turn& turn : turns) order.push_back(turn.index);
    return order;
}

#ifdef __linux__
namespace {

// The whole units of `unit` bytes (a power of two) inside a buffer, as the
// addresses [first, last); first >= last when there is none.
struct WholeUnits {
    uintptr_t first;
    uintptr_t last;
};
WholeUnits WholeUnitsInside(const void* data, size_t bytes, uintptr_t unit) {
    const auto begin = reinterpret_cast<uintptr_t>(data);
    return {(begin + unit - 1) & ~(unit - 1), (begin + bytes) & ~(unit - 1)};
}

constexpr uintptr_t kPage = 4096;
constexpr uintptr_t kHugePage = 2u << 20;

}  // namespace
#endif

void AdviseHugePages(void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const WholeUnits huge = WholeUnitsInside(data, bytes, kHugePage);
    if (huge.last > huge.first) madvise(reinterpret_cast<void*>(huge.first), huge.last - huge.first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void FaultInNow(void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const WholeUnits pages = WholeUnitsInside(data, bytes, kPage);
    if (pages.last > pages.first)
        madvise(reinterpret_cast<void*>(pages.first), pages.last - pages.first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

PagesFaultedAhead::PagesFaultedAhead(std::vector<Region> regions) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Whole pages inside each region only; a huge page at a time, so that
    // a stop is heard soon.
    std::erase_if(regions, [](const Region& r) { return r.bytes < 2 * kPage; });
    if (regions.empty()) return;
    thread_ = std::jthread([regions = std::move(regions)](std::stop_token stop) {
        for (const Region& region : regions) {
            const WholeUnits pages = WholeUnitsInside(region.data, region.bytes, kPage);
            for (uintptr_t at = pages.first; at < pages.last && !stop.stop_requested(); at += kHugePage)
                if (madvise(reinterpret_cast<void*>(at), std::min(kHugePage, pages.last - at), MADV_POPULATE_WRITE) != 0)
                    return;
        }
    });
#else
    (void)regions;
#endif
}

}  // namespace platform
