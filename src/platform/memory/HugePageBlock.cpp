#include "platform/memory/HugePageBlock.h"

#include <sys/mman.h>

namespace platform {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;
}  // namespace

void* MapHugePages(size_t bytes, size_t& mapped) {
    mapped = 0;
    const size_t whole = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    if (bytes == 0 || whole < bytes || whole + kHugePage < whole) return nullptr;
    // Room to move to the next boundary, then the rest given back.
    void* p = ::mmap(nullptr, whole + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligned = (start + kHugePage - 1) & ~(uintptr_t{kHugePage} - 1);
    if (aligned > start) ::munmap(p, aligned - start);
    const uintptr_t end = start + whole + kHugePage;
    if (end > aligned + whole) ::munmap(reinterpret_cast<void*>(aligned + whole), end - (aligned + whole));
#ifdef MADV_HUGEPAGE
    // The huge pages the bytes fill; a last one they fill in part stays in
    // small pages, so that the block takes no more memory than its bytes.
    if (const size_t filled = bytes & ~(kHugePage - 1)) ::madvise(reinterpret_cast<void*>(aligned), filled, MADV_HUGEPAGE);
#endif
    mapped = whole;
    return reinterpret_cast<void*>(aligned);
}

void UnmapHugePages(void* block, size_t mapped) {
    if (block) ::munmap(block, mapped);
}

}  // namespace platform
