#pragma once
#include "platform/runtime/VbError.h"

namespace platform::chart {

// A value the chart does not take (out of range, not a number, unknown code).
[[noreturn]] void ThrowInvalidValue();
// A data-label place that the current graph type does not offer.
[[noreturn]] void ThrowLabelLocationRefused();

}  // namespace platform::chart
