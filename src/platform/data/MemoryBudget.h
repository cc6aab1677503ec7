#pragma once
#include "platform/data/FieldValue.h"
#include "platform/data/RecordLimit.h"

#include <QtGlobal>
#include <exception>
#include <functional>

// How much memory a read may take: a set share (a quarter) of the
// machine's memory, so that a runaway query or a damaged file stops with a
// clear message long before the program runs out.
namespace platform::data {

qint64 MemoryBudget();
// Tests set a smaller budget; 0 restores the share.
void SetMemoryBudget(qint64 bytes);

// A result as it grows, row by row: it stops the read (kErrOutOfMemory)
// once it passes the budget, as soon as it passes the record limit
// (RecordLimit.h; kErrTooManyRecords), and when the user cancelled
// (kErrCancelled).
class ResultTally {
public:
    // Memory about to be taken, counted before it is: fails past the budget.
    void Take(qint64 bytes);
    // Memory given back that was counted.
    void GiveBack(qint64 bytes) { bytes_ -= bytes; }
    qint64 Counted() const { return bytes_; }
    // A value held as text of the program's own (UTF-16): its characters,
    // counted as they come (a value read in pieces), then its own room.
    void AddText(qint64 characters);
    void EndValue();
    // At each row's end: the record limit and the user's Cancel.
    void EndRow();

private:
    qint64 bytes_ = 0;
    qint64 rows_ = 0;
    qint64 budget_ = MemoryBudget();
    qint64 records_ = RecordLimit();
};

// The failure of a read past the budget.
[[noreturn]] void FailOverBudget();
// Whether a failure is a read past the budget (kErrOutOfMemory) or memory
// that ran out (std::bad_alloc).
bool IsOverBudget(const std::exception_ptr& failure);

// Called at the moment a read passes the budget, before it fails, so that
// a test can look at what else the process holds then (a driver's rows
// not yet counted); none by default, none again when given an empty one.
void SetOverBudgetProbe(std::function<void()> probe);

}  // namespace platform::data
