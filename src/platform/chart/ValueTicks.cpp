/*
 * Turns the scale limits into ticks: it orders the limits, divides the range into equal major
 * steps, and writes all the texts with the decimals that the step needs.
 */
#include "platform/chart/ValueTicks.h"

#include "platform/chart/NumberText.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

// More ticks than this cannot be told apart on any page.
constexpr int kMostMajorTicks = 2000;
constexpr int kMostMinorLines = 20000;

}  // namespace

double ValueTicks::Base() const { return std::clamp(0.0, minimum, maximum); }

ValueTicks MakeValueTicks(const ScaleLimits& limits) {
    ValueTicks ticks;
    ticks.minimum = std::min(limits.minimum, limits.maximum);
    ticks.maximum = std::max(limits.minimum, limits.maximum);
    if (!(ticks.maximum > ticks.minimum)) ticks.maximum = ticks.minimum + 1.0;

    const int majors = std::clamp(limits.majorDivision, 1, kMostMajorTicks);
    const double step = (ticks.maximum - ticks.minimum) / majors;
    const int decimals = DecimalsForStep(step);
    for (int i = 0; i <= majors; ++i) {
        // The last tick takes the maximum itself, since adding up steps can miss it by a rounding
        // error.
        const double value = i == majors ? ticks.maximum : ticks.minimum + step * i;
        ticks.major.push_back(value);
        ticks.texts.push_back(FormatNumber(value, decimals));
    }
    const int minors = std::clamp(limits.minorDivision, 1, 100);
    // 500 majors of 50 minors would make 25000 lines, over the cap, so the minor divisions drop to
    // 1.
    ticks.minorPerMajor = majors * minors > kMostMinorLines ? 1 : minors;
    return ticks;
}

}  // namespace platform::chart
