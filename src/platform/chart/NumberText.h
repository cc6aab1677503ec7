#pragma once
#include <QString>

// How the chart writes numbers: axis labels with the decimals their step
// needs, value labels with up to two decimals, percentages by a format such
// as "0%" or "0.0%". The decimal separator is always "."; thousands are
// grouped with "," from 10,000 on.
namespace platform::chart {

int DecimalsForStep(double step);
QString FormatNumber(double value, int decimals);
QString FormatValue(double value);
QString FormatPercent(double fraction, const QString& format);

}  // namespace platform::chart
