/*
 * Sorts failures by error number into stops, which end an import with at most one message, and the
 * rest, which stay with the caller.
 */
#include "import/ImportStops.h"

#include "platform/data/DataErrors.h"
#include "platform/dialogs/DialogService.h"

namespace import {

bool IsImportStop(const platform::VbError& failure) {
    return failure.Number() == platform::data::kErrCancelled || failure.Number() == platform::kErrOutOfMemory ||
           failure.Number() == platform::data::kErrTooManyRecords;
}

// Handlers call this before their own messages: after true nothing more needs telling, after false
// the failure is still theirs.
bool TellImportStop(const platform::VbError& failure) {
    if (!IsImportStop(failure)) return false;
    if (failure.Number() == platform::kErrOutOfMemory)
        platform::MsgBox(failure.Description(), platform::vbCritical, QStringLiteral("Out of Memory"));
    if (failure.Number() == platform::data::kErrTooManyRecords)
        platform::MsgBox(failure.Description(), platform::vbCritical, QStringLiteral("Import Error!"));
    return true;
}

}  // namespace import
