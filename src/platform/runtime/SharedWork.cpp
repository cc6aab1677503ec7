#include "platform/runtime/SharedWork.h"

#include "platform/runtime/ParallelBands.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

}  // namespace

unsigned FreeHelpers(unsigned most) {
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
    const unsigned others = std::max(RunnableNow(), 1u) - 1;
    const unsigned free = cores > others ? cores - others : 0;
    return std::min(free > 1 ? free - 1 : 0, most);
}

void ShareOut(std::size_t count, unsigned helpers, const std::function<void(std::size_t piece)>& work) {
    // Each piece a band of its own, so the kept helpers take them one at a
    // time as they come: no thread is started for the work.
    std::vector<Band> turns(count);
    for (std::size_t k = 0; k < count; ++k) turns[k] = Band{static_cast<int>(k), static_cast<int>(k)};
    RunBands(turns, helpers, [&](const Band& turn) { work(static_cast<std::size_t>(turn.first)); });
}

}  // namespace platform
