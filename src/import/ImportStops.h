#pragma once
#include "platform/runtime/VbError.h"

#include <new>

// A read that the user cancelled (the please-wait window's Cancel), or one
// that passed the memory set aside for it, found the machine out of memory
// or passed the records the chart takes: the import ends there and leaves
// everything as it was before it began, as a cancelled dialog does.
namespace import {

bool IsImportStop(const platform::VbError& failure);

// True for such a failure, after telling it: out of memory in a message
// ("Out of Memory"), too many records in one ("Import Error!"), a cancel in
// none. False, with nothing told, for any
// other failure.
bool TellImportStop(const platform::VbError& failure);

// Runs a step of an import on the window thread; an out-of-memory in it
// fails as platform::OutOfMemoryError, which the import's handler tells.
template <typename Step>
auto OutOfMemoryAsFailure(Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        throw platform::OutOfMemoryError();
    }
}

}  // namespace import
