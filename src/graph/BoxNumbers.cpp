#include "graph/BoxNumbers.h"

#include "platform/chart/DataGrid.h"
#include "platform/data/NumberText.h"

#include <cmath>

namespace graph {

QString BoxText(double value) { return platform::data::NumberText(value); }

QString BoxTextTwoDecimals(double value) { return QString::number(value, 'f', 2); }

std::optional<double> BoxNumber(const QString& text) {
    double value = 0;
    // The chart's reading of a typed figure: blanks around it ignored, "."
    // the decimal separator, no grouping.
    if (!platform::chart::ParseCellNumber(text, value)) return std::nullopt;
    return value;
}

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

double RoundToCents(double value) { return std::nearbyint(value * 100.0) / 100.0; }

}  // namespace graph
