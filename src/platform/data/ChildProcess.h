#pragma once
#include <QByteArray>
#include <functional>
#include <optional>

namespace platform::data {

// Runs `work` in a child process of its own and returns the bytes it gives
// back, always whole; nothing when the child crashed, ended without its
// whole answer, or was still busy when its time ran out (it is then
// stopped). The file readers the layer builds on trust what they read, and
// a damaged file can make them run past their buffers, round in circles or
// fill memory: the program must outlive that. `inputBytes` (the size of
// the file read) sets the time allowed: ten seconds and one more for each
// megabyte. The child may take the memory budget (MemoryBudget.h) beside
// what it inherits; an answer larger than the budget, and the user's
// Cancel, stop it at once and fail (kErrOutOfMemory, kErrCancelled). The
// child writes nothing to the program's own output: its error output goes
// to the file that ZV_CHILD_ERROR_LOG names (the test build reads its
// sanitizer reports there), else nowhere. A crash ends the child without a
// report; what the sanitizers' checks find is reported. The child is
// forked on the window thread (OnWindowThread) even when the read runs off
// it, so that it starts with no lock held by another thread.
std::optional<QByteArray> RunInChildProcess(const std::function<QByteArray()>& work, qint64 inputBytes);

// A fixed time for every child, in milliseconds, in place of the one the
// input's size gives (0 restores that).
void SetChildProcessTimeout(qint64 milliseconds);

}  // namespace platform::data
