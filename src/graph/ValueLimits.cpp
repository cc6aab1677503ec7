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
    ChartLimits limits;
    limits.minimum = WholeLimit(numbers[0]);
    limits.maximum = WholeLimit(numbers[1]);
    const double perLabel = WholeLimit(numbers[2]);
    const double perTick = WholeLimit(numbers[3]);
    if (!(limits.minimum < limits.maximum)) return refused;
    // A limit the chart cannot draw is refused as a minimum over the maximum
    // is, the message saying how far it may go.
    if (std::abs(limits.minimum) > kLargestLimit || std::abs(limits.maximum) > kLargestLimit)
        return refused + QStringLiteral("\n\nThe limits must lie between %1 and %2.")
                             .arg(LimitText(-kLargestLimit), LimitText(kLargestLimit));
    if (!values.empty) {
        const double reach =
            std::max(std::abs(values.high - limits.minimum), std::abs(values.low - limits.minimum));
        const double widest = std::floor(limits.minimum + reach * kWidestRangePerReach);
        if (reach > 0 && limits.maximum > widest)
            return refused + QStringLiteral("\n\nWith this minimum the maximum may be at most %1: the range may be "
                                            "%2 times the values' reach from the minimum, a wider one squeezes "
                                            "the chart to a sliver.")
                                 .arg(LimitText(widest), LimitText(kWidestRangePerReach));
    }
    for (double divisions : {perLabel, perTick})
        if (divisions < 1 || divisions > kMostDivisions) return refused;
    limits.divisionPerLabel = static_cast<int>(perLabel);
    limits.divisionPerTick = static_cast<int>(perTick);
    return limits;
}

double WholeLimit(double value) { return std::nearbyint(value) + 0.0; }  // + 0.0: no negative zero

QString LimitText(double value) { return QString::number(WholeLimit(value), 'f', 0); }

}  // namespace graph
