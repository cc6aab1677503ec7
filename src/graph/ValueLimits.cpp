/*
 * Decides whether the Y limits can be drawn. ReadLimitTexts parses and rounds the four texts, then
 * hands the result to LimitsRefusal, which judges the limits against each other and against the
 * chart's values and can also be called on its own. Both report a refusal as message text instead
 * of throwing.
 */
#include "graph/ValueLimits.h"

#include "graph/BoxNumbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace graph {

namespace {

// The most divisions the chart draws between two labels or ticks.
constexpr double kMostDivisions = 32767;

}  // namespace

std::variant<ChartLimits, QString> ReadLimitTexts(const LimitTexts& texts, platform::chart::ValueRange values) {
    // This order fixes what numbers[] holds below: 0 minimum, 1 maximum, 2 per label, 3 per tick.
    const QString* const boxes[] = {&texts.minimum, &texts.maximum, &texts.divisionPerLabel, &texts.divisionPerTick};
    for (const QString* box : boxes)
        if (box->isEmpty()) return QStringLiteral("Please enter valid values in the fields ");
    const QString refused = QStringLiteral("Please enter valid values");
    double numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> number = BoxNumber(*boxes[i]);
        if (!number) return refused;
        numbers[i] = *number;
    }
    if (numbers[0] == 0 && numbers[1] == 0 && numbers[2] == 0 && numbers[3] == 0) return refused;
    // A division count the chart cannot take becomes 0, which is refused
    // below with the others.
    const auto divisions = [](double number) {
        // The range is tested on the double, so a figure too big for an int never reaches the
        // cast: 0.4 gives 0, 1.5 gives 2 and 40000 gives 0.
        const double whole = WholeLimit(number);
        return whole >= 1 && whole <= kMostDivisions ? static_cast<int>(whole) : 0;
    };
    const ChartLimits limits{WholeLimit(numbers[0]), WholeLimit(numbers[1]), divisions(numbers[2]),
                             divisions(numbers[3])};
    if (const std::optional<QString> refusal = LimitsRefusal(limits, values)) return *refusal;
    return limits;
}

std::optional<QString> LimitsRefusal(const ChartLimits& limits, platform::chart::ValueRange values) {
    const QString refused = QStringLiteral("Please enter valid values");
    // The negated less-than refuses a NaN as well. Texts of 2.6 and 3.4 both arrive rounded to 3
    // and fail here.
    if (!(limits.minimum < limits.maximum)) return refused;
    // A limit the chart cannot draw is refused as a minimum over the maximum
    // is, the message saying how far it may go.
    if (std::abs(limits.minimum) > kLargestLimit || std::abs(limits.maximum) > kLargestLimit)
        return refused + QStringLiteral("\n\nThe limits must lie between %1 and %2.")
                             .arg(LimitText(-kLargestLimit), LimitText(kLargestLimit));
    if (!values.empty) {
        // The farther end of the values counts: values from 10 to 50 with a minimum of 0 reach 50,
        // so the maximum may be at most 50000.
        const double reach =
            std::max(std::abs(values.high - limits.minimum), std::abs(values.low - limits.minimum));
        // Rounded down, so that the figure named in the message is whole and not above the real
        // bound.
        const double widest = std::floor(limits.minimum + reach * kWidestRangePerReach);
        if (reach > 0 && limits.maximum > widest)
            return refused + QStringLiteral("\n\nWith this minimum the maximum may be at most %1: the range may be "
                                            "%2 times the values' reach from the minimum, a wider one squeezes "
                                            "the chart to a sliver.")
                                 .arg(LimitText(widest), LimitText(kWidestRangePerReach));
    }
    for (int divisions : {limits.divisionPerLabel, limits.divisionPerTick})
        if (divisions < 1 || divisions > kMostDivisions) return refused;
    return std::nullopt;
}

// A value such as -0.4 rounds to -0.0; adding positive zero drops the sign before LimitText prints
// it.
double WholeLimit(double value) { return std::nearbyint(value) + 0.0; }  // + 0.0: no negative zero

QString LimitText(double value) { return QString::number(WholeLimit(value), 'f', 0); }

}  // namespace graph
