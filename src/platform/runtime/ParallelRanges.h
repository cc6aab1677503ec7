#pragma once
#include <cstddef>
#include <functional>

namespace platform {

// Threads worth starting beside the calling one for work that splits well
// (a few: the machine is shared with the user's other programs).
unsigned WorkerThreads();

// Into how many ranges ForEachRange cuts `count` items when each range
// should hold at least `least` of them.
std::size_t RangeCount(std::size_t count, std::size_t least);

// Runs work(range, begin, end) over [0, count) cut into RangeCount ranges
// in order (range k ends where range k + 1 begins), the first on this
// thread and each other on a thread of its own, and returns when all are
// done. Work that throws ends the program: it must not.
void ForEachRange(std::size_t count, std::size_t least,
                  const std::function<void(std::size_t range, std::size_t begin, std::size_t end)>& work);

}  // namespace platform
