#pragma once
#include <cstddef>

namespace platform {

// Asks the system to back a large, not yet touched buffer with huge pages,
// so that filling it costs a few hundred page faults instead of tens of
// thousands. A hint only: nothing changes where the system declines.
void AdviseHugePages(void* data, size_t bytes);

}  // namespace platform
