/*
 * Keeps the code and wording of the chart's two refusals in one place; each function throws a
 * VbError and never returns.
 */
#include "platform/chart/ChartError.h"

#include "platform/chart/ChartCodes.h"

namespace platform::chart {

void ThrowInvalidValue() { throw VbError(kErrInvalidPropertyValue, QStringLiteral("Invalid property value")); }

void ThrowLabelLocationRefused() {
    throw VbError(kErrLabelLocationRefused,
                  QStringLiteral("The label location is not available for this chart type"));
}

}  // namespace platform::chart
