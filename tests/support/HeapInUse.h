#pragma once
#include <QtGlobal>

namespace testing_support {

// The heap the program has taken and not given back, in bytes (the address
// sanitizer's count of its allocator's bytes in use, where it runs).
qint64 HeapInUse();

}  // namespace testing_support
