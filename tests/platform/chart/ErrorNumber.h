#pragma once
#include "platform/runtime/VbError.h"

#include <functional>

namespace chart_test {

// The number of the error an action raises, 0 when it succeeds.
inline long ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::VbError& error) {
        return error.Number();
    }
    return 0;
}

}  // namespace chart_test
