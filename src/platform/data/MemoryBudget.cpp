/*
 * Sets how many bytes a read may take and ends a read that goes past it. ResultTally adds up bytes
 * and rows while a result grows; its refusals go through FailOverBudget, or through Fail for the
 * record limit, and IsOverBudget recognises the first kind later from a caught exception. A tally
 * copies both limits when it is made, so SetMemoryBudget does not change one already counting.
 */
#include "platform/data/MemoryBudget.h"

#include "platform/data/DataErrors.h"
#include "platform/runtime/WaitingWork.h"

#include <atomic>
#include <mutex>
#include <new>
#include <unistd.h>

namespace platform::data {

namespace {

std::atomic<qint64> setBudget = 0;
std::mutex probeLock;
std::function<void()> overBudgetProbe;

qint64 shareOfMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return qint64(1) << 30;
    // With 2097152 pages of 4096 bytes (8 GB) the share is 2 GB; widening to qint64 comes before
    // the multiplication.
    return qint64(pages) * pageSize / 4;
}

}  // namespace

qint64 MemoryBudget() {
    static const qint64 share = shareOfMemory();
    const qint64 set = setBudget;
    return set > 0 ? set : share;
}

void SetMemoryBudget(qint64 bytes) { setBudget = bytes > 0 ? bytes : 0; }

void SetOverBudgetProbe(std::function<void()> probe) {
    const std::lock_guard lock(probeLock);
    overBudgetProbe = std::move(probe);
}

// The probe runs with probeLock held, so it must not call SetOverBudgetProbe: the mutex is not
// recursive.
void FailOverBudget() {
    {
        const std::lock_guard lock(probeLock);
        if (overBudgetProbe) overBudgetProbe();
    }
    Fail(kErrOutOfMemory, QStringLiteral("The data takes more than the %1 MB of memory set aside for it.")
                              .arg(MemoryBudget() >> 20));
}

bool IsOverBudget(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const VbError& error) {
        return error.Number() == kErrOutOfMemory;
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

void ResultTally::Take(qint64 bytes) {
    // Subtracting keeps a huge request from overflowing the sum. With a budget of 100 and 90
    // counted, 10 is taken, while 11 fails and leaves the count at 90.
    if (bytes > budget_ - bytes_) FailOverBudget();
    bytes_ += bytes;
}

void ResultTally::AddText(qint64 characters) {
    bytes_ += characters * qint64(sizeof(QChar));
    if (bytes_ > budget_) FailOverBudget();
}

void ResultTally::EndValue() {
    bytes_ += qint64(sizeof(FieldValue));
    if (bytes_ > budget_) FailOverBudget();
}

void ResultTally::EndRow() {
    if (++rows_ > records_)
        Fail(kErrTooManyRecords,
             QStringLiteral("The result has more than %1 records: results of up to %1 records can be read.").arg(records_));
    if (WaitCancelled()) FailCancelled();
}

}  // namespace platform::data
