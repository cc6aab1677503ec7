#pragma once
#include <QByteArray>
#include <functional>
#include <optional>

namespace platform::data {

// Runs `work` in a child process of its own and returns the bytes it gives
// back, always whole; nothing when the child crashed, ended without its
// whole answer, or was still busy when the time allowed ran out (it is then
// stopped). The file readers the layer builds on trust what they read, and
// a damaged file can make them run past their buffers or round in circles:
// the program must outlive that. The child writes nothing to the program's
// own output.
std::optional<QByteArray> RunInChildProcess(const std::function<QByteArray()>& work);

// The time a child may take, in milliseconds (by default two minutes,
// longer than any sound file takes to read; 0 restores that).
void SetChildProcessTimeout(qint64 milliseconds);

}  // namespace platform::data
