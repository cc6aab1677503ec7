/*
 * Keeps the record limit in an atomic, where 0 means that kRecordLimit applies.
 */
#include "platform/data/RecordLimit.h"

#include <atomic>

namespace platform::data {

namespace {

std::atomic<qint64> setLimit = 0;

}  // namespace

qint64 RecordLimit() {
    const qint64 set = setLimit;
    return set > 0 ? set : kRecordLimit;
}

void SetRecordLimit(qint64 records) { setLimit = records > 0 ? records : 0; }

}  // namespace platform::data
