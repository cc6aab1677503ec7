#include "platform/chart/AutoScale.h"

#include <cmath>

namespace platform::chart {

namespace {

constexpr int kMostMajorDivisions = 10;
constexpr double kTolerance = 1e-9;

// m x 10^k written so that decimal steps such as 0.1 come out as the
// nearest double to the decimal, not as an accumulated product.
double Scaled(double multiple, int exponent) {
    return exponent >= 0 ? multiple * std::pow(10.0, exponent) : multiple / std::pow(10.0, -exponent);
}

// A range around a single value: one unit of its own order of magnitude
// on either side (0 gets 0 to 1).
ValueRange Widened(double value) {
    ValueRange range;
    if (value == 0.0) {
        range.Include(0.0);
        range.Include(1.0);
        return range;
    }
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(value))));
    range.Include(value - unit);
    range.Include(value + unit);
    return range;
}

}  // namespace

ScaleLimits AutomaticScale(ValueRange range, bool includeZero) {
    if (range.empty) {
        range.Include(0.0);
        range.Include(10.0);
    }
    if (includeZero) {
        range.Include(0.0);
    }
    if (range.low == range.high) range = Widened(range.low);

    const double span = range.high - range.low;
    if (!std::isfinite(span) || span <= 0.0) return ScaleLimits{range.low, range.high, 1, 1};

    const int firstExponent = static_cast<int>(std::floor(std::log10(span / kMostMajorDivisions)));
    static constexpr int kMantissas[] = {1, 2, 5};
    for (int exponent = firstExponent; exponent <= firstExponent + 2; ++exponent) {
        for (int mantissa : kMantissas) {
            const double step = Scaled(mantissa, exponent);
            // A hair of tolerance, so 4 / 0.2 (19.999...) counts as 20 steps.
            const double low = std::floor(range.low / step + kTolerance);
            const double high = std::ceil(range.high / step - kTolerance);
            if (high - low > kMostMajorDivisions || high <= low) continue;
            ScaleLimits limits;
            limits.minimum = Scaled(low * mantissa, exponent) + 0.0;  // never -0
            limits.maximum = Scaled(high * mantissa, exponent) + 0.0;
            limits.majorDivision = static_cast<int>(high - low);
            limits.minorDivision = mantissa == 5 ? 5 : 2;
            if (std::isfinite(limits.minimum) && std::isfinite(limits.maximum) && limits.minimum < limits.maximum)
                return limits;
        }
    }
    return ScaleLimits{range.low, range.high, 1, 1};
}

}  // namespace platform::chart
