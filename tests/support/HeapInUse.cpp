/*
 * Asks the allocator in use for its count of bytes handed out, so that a test can compare two
 * moments of the program.
 */
#include "support/HeapInUse.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZV_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef ZV_TEST_ADDRESS_SANITIZER
#include <cstddef>
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace testing_support {

qint64 HeapInUse() {
#ifdef ZV_TEST_ADDRESS_SANITIZER
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped on their own and counted apart: 3 MB in the arenas and 5 MB mapped
    // make 8 MB.
    return qint64(info.uordblks + info.hblkhd);
#endif
}

}  // namespace testing_support
