#include "platform/runtime/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace platform {

namespace {
EndHandler& handlerSlot() {
    static EndHandler handler;
    return handler;
}
}  // namespace

EndHandler SetEndHandler(EndHandler handler) {
    EndHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

void EndProgramAtOnce() {
    if (handlerSlot()) {
        handlerSlot()();
        throw ProgramEnded{};  // a handler that returns still ends the caller
    }
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace platform
