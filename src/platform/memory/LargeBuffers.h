#pragma once
#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

// Asks the system to back a large, not yet touched buffer with huge pages,
// so that filling it costs a few hundred page faults instead of tens of
// thousands. A hint only: nothing changes where the system declines.
void AdviseHugePages(void* data, size_t bytes);

// Faults in the whole pages of a buffer about to be written, now and on
// the calling thread, without touching its contents: a fill shared out
// among threads can fault its memory in a piece per thread before writing
// it, so that no two threads meet the same fresh page (each would clear a
// huge page of its own, and all but one be thrown away). A hint only.
void FaultInNow(void* data, size_t bytes);

// The order in which several threads taking turns should write `starts.size()`
// stretches of one fresh buffer advised huge pages, the k-th beginning at
// `starts[k]` (ascending): the first stretch in each of eight huge pages in
// turn, then the second in each, and so on. Threads writing at once then
// meet different fresh pages, each cleared once, on threads of their own;
// in their own order every thread would be writing the same fresh page, and
// each thread's fault would clear a huge page only to throw it away.
std::vector<size_t> HugePageTurns(const std::vector<const void*>& starts);

// Faults in the memory of buffers set aside but not yet written, on a
// thread of its own, while their owner fills them from the front: the
// owner's writes then find the pages there instead of waiting for each to
// be cleared. The contents are never touched, so the two may meet on the
// same page. A hint only, like AdviseHugePages. Destroying it (or moving
// another one over it) stops the thread and waits for it.
class PagesFaultedAhead {
public:
    struct Region {
        void* data;
        size_t bytes;
    };
    PagesFaultedAhead() = default;
    explicit PagesFaultedAhead(std::vector<Region> regions);

private:
    std::jthread thread_;
};

}  // namespace platform
