#include "platform/runtime/SharedWork.h"

#include "platform/runtime/ParallelBands.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Threads runnable on the whole machine at this moment, this one included
// (the fourth figure of /proc/loadavg, "running/all"); 0 when unknown.
unsigned RunnableNow() {
    const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[128];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return 0;
    text[got] = '\0';
    // "0.50 0.40 0.30 2/345 6789": the figure before the slash.
    const char* slash = std::strchr(text, '/');
    if (!slash) return 0;
    const char* at = slash;
    while (at > text && at[-1] >= '0' && at[-1] <= '9') --at;
    return static_cast<unsigned>(std::strtoul(at, nullptr, 10));
}

// Threads worth running beside the calling one now: the processors not
// running other work at this moment, less the caller's.
unsigned SpareProcessors() {
    const unsigned cores = Processors();
    const unsigned others = std::max(RunnableNow(), 1u) - 1;
    const unsigned free = cores > others ? cores - others : 0;
    return free > 1 ? free - 1 : 0;
}

// The pieces on this thread and on `helpers` threads started for them;
// the first error a piece threw is thrown again once they are all done.
void ShareOutOnNewThreads(std::size_t count, unsigned helpers, const std::function<void(std::size_t piece)>& work) {
    std::atomic<std::size_t> next = 0;
    std::mutex lock;
    std::exception_ptr error;
    auto takeTurns = [&] {
        for (std::size_t k = next.fetch_add(1, std::memory_order_relaxed); k < count;
             k = next.fetch_add(1, std::memory_order_relaxed)) {
            try {
                work(k);
            } catch (...) {
                std::lock_guard guard(lock);
                if (!error) error = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> others;
        const std::size_t started = std::min<std::size_t>(helpers, count > 0 ? count - 1 : 0);
        others.reserve(started);
        for (std::size_t i = 0; i < started; ++i) others.emplace_back(takeTurns);
        takeTurns();
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace

void ShareOut(std::size_t count, unsigned mostHelpers, const std::function<void(std::size_t piece)>& work) {
    const unsigned spare = SpareProcessors();
    const unsigned helpers = std::min(spare, mostHelpers);
    // The machine has room when no other work runs on it beside this
    // program's thread (one thing at most: the system's own chores come
    // and go). With processors to spare, the loose helpers take the pieces
    // one at a time as they come, and no thread is started for the work. On
    // a busy machine new threads do: the machine starts a thread on the processor
    // least busy, but wakes a kept one where it last ran, or on the first
    // free processor a short search finds, which a busy machine often
    // lacks (a read of a large table took a tenth longer there on kept
    // helpers).
    if (helpers > 0 && count > 1 && spare + 2 < Processors()) {
        ShareOutOnNewThreads(count, helpers, work);
        return;
    }
    std::vector<Band> turns(count);
    for (std::size_t k = 0; k < count; ++k) turns[k] = Band{static_cast<int>(k), static_cast<int>(k)};
    RunLooseBands(turns, helpers, [&](const Band& turn) { work(static_cast<std::size_t>(turn.first)); });
}

}  // namespace platform
