#pragma once
#include <cstddef>

namespace import {

// The phases of a read of a file, in the order a read may go through them
// (each only where the file needs it).
enum class CsvReadPhase {
    Reading,   // the file read in pieces on several threads, each piece's records counted
    Census,    // the whole text checked to be UTF-8 (a file that is not all ASCII)
    Placing,   // the records split into the table's rows in place, on several threads
    Scanning,  // records read on one thread: after a double quote, or a file whose header is not plain
    Decoding,  // text that is not UTF-8 decoded, then read on one thread
};

// What a read of delimited text looks at to learn that it is to stop (the
// please-wait window's Cancel). It is asked once per piece of the file read
// or placed and once per kCsvLookEvery bytes of text gone through on one
// thread, never per record, from whichever thread does the work; a read it
// stops ends at once and keeps nothing. The read tells it, on its own
// thread, as it enters each phase.
class CsvReadWatch {
public:
    virtual ~CsvReadWatch() = default;
    virtual bool Stopped() const = 0;
    virtual void Entering(CsvReadPhase) const {}
};

inline constexpr size_t kCsvLookEvery = size_t{1} << 20;

}  // namespace import
