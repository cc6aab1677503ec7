#pragma once
#include <cstddef>

namespace import {

// What a read of delimited text looks at to learn that it is to stop (the
// please-wait window's Cancel). It is asked once per piece of the file read
// and once per kCsvLookEvery bytes of text gone through on one thread, never
// per record, from whichever thread does the work; a read it stops ends at
// once and keeps nothing.
class CsvReadWatch {
public:
    virtual ~CsvReadWatch() = default;
    virtual bool Stopped() const = 0;
};

inline constexpr size_t kCsvLookEvery = size_t{1} << 20;

}  // namespace import
