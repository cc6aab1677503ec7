#pragma once
#include <functional>

namespace platform {

// "End the program at once": the process stops where it stands; no close
// handler of any window runs. Tests install a handler that throws
// ProgramEnded instead, so nothing after the call runs there either.
[[noreturn]] void EndProgramAtOnce();

struct ProgramEnded {};

using EndHandler = std::function<void()>;
// Returns the previous handler; an empty handler restores the real end.
EndHandler SetEndHandler(EndHandler handler);

}  // namespace platform
