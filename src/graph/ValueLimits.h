#pragma once
#include "graph/ChartStyling.h"
#include "platform/chart/AutoScale.h"

#include <QString>
#include <optional>
#include <variant>

// The Y value limits as the designer's limit boxes give them and as the
// store keeps them: whole numbers held as doubles, so a limit of any size
// (150000, a million) goes through unharmed.
namespace graph {

// The texts of the four limit boxes: minimum, maximum, "Division Per Label"
// and "Division Per Tick".
struct LimitTexts {
    QString minimum;
    QString maximum;
    QString divisionPerLabel;
    QString divisionPerTick;
};

// The largest limit either way: whole numbers up to here are exact in a
// double, so the chart's scale and the stored digits stay true.
inline constexpr double kLargestLimit = 1e15;
// How many times the values' reach from the minimum the range from the
// minimum to the maximum may be: wider, the values shrink to a sliver of
// the plot (a thousandth of it, under a pixel on a chart of the default
// size).
inline constexpr double kWidestRangePerReach = 1000;

// The limits the boxes ask for, rounded to whole numbers (halves to the
// even neighbour), or the message that refuses them: an empty box, all four
// zero, a text that is no number, a minimum not below the maximum, a
// division count outside 1 to 32767, a limit beyond kLargestLimit either
// way, or a range more than kWidestRangePerReach times the reach of the
// chart's `values` from the minimum (no values, or all at the minimum,
// leave the range free).
std::variant<ChartLimits, QString> ReadLimitTexts(const LimitTexts& texts,
                                                  platform::chart::ValueRange values = {});

// Why the chart cannot draw `limits` over `values` (the message the limit
// boxes' Set shows), or nothing when it can: the checks of ReadLimitTexts
// past the texts, for limits that come from elsewhere (a reopened project).
std::optional<QString> LimitsRefusal(const ChartLimits& limits, platform::chart::ValueRange values = {});

// A limit rounded to a whole number, halves to the even neighbour.
double WholeLimit(double value);
// A whole-number limit as the store keeps it: decimal digits, no exponent,
// no ".0" ("150000", "-40").
QString LimitText(double value);

}  // namespace graph
