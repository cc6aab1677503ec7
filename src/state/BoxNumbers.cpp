#include "state/BoxNumbers.h"

#include "platform/chart/DataGrid.h"
#include "platform/data/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace state {

QString BoxText(double value) { return platform::data::NumberText(value); }

QString BoxTextTwoDecimals(double value) { return QString::number(value, 'f', 2); }

std::optional<double> BoxNumber(const QString& text) {
    double value = 0;
    // The chart's reading of a typed figure: blanks around it ignored, "."
    // the decimal separator, no grouping.
    if (!platform::chart::ParseCellNumber(text, value)) return std::nullopt;
    return value;
}

int RoundHalfEven(double value) {
    const double rounded = std::nearbyint(value);
    // Beyond an int's range the nearest end stands in (no number at all: 0).
    if (std::isnan(rounded)) return 0;
    return static_cast<int>(std::clamp<double>(rounded, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double RoundToCents(double value) { return std::nearbyint(value * 100.0) / 100.0; }

}  // namespace state
