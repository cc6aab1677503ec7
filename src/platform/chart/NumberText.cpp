/*
 * Writes numbers as text and chooses how many decimals they need. WholeAt decides when enough
 * decimals are kept, for axis steps and for single values. FormatNumber does the writing for
 * values and percentages alike, so sign, grouping and non-finite input are handled in one place.
 */
#include "platform/chart/NumberText.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

constexpr int kMostDecimals = 10;

bool WholeAt(double value, int decimals) {
    const double scaled = std::fabs(value) * std::pow(10.0, decimals);
    // Binary fractions are rarely exact, so a small difference, growing with the number, still
    // counts as whole. For 0.25, one decimal gives 2.5 and fails; two give 25 and pass.
    return std::fabs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, scaled);
}

QString Grouped(const QString& digits) {
    QString out;
    const int count = static_cast<int>(digits.size());
    for (int i = 0; i < count; ++i) {
        // A comma goes where a multiple of three digits is left: 1234567 gets one before the 2 and
        // the 5.
        if (i > 0 && (count - i) % 3 == 0) out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

}  // namespace

int DecimalsForStep(double step) {
    // An infinite step or NaN would pass no test below and end up with the most decimals.
    if (!std::isfinite(step) || step == 0.0) return 0;
    for (int decimals = 0; decimals < kMostDecimals; ++decimals)
        if (WholeAt(step, decimals)) return decimals;
    return kMostDecimals;
}

QString FormatNumber(double value, int decimals) {
    if (!std::isfinite(value)) return QString();
    // The digits are made without a sign, so Grouped never counts a minus as a digit.
    QString text = QString::number(std::fabs(value), 'f', decimals);
    // A negative value that rounds to zero is written without its sign.
    const bool negative =
        value < 0.0 && std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point);
    if (std::fabs(value) >= 10000.0) whole = Grouped(whole);
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction;
}

QString FormatValue(double value) {
    int decimals = 0;
    while (decimals < 2 && !WholeAt(value, decimals)) ++decimals;
    // 3 is written "3", 2.5 as "2.5" and 2.346 as "2.35"; NaN gives an empty text.
    return FormatNumber(value, decimals);
}

QString FormatPercent(double fraction, const QString& format) {
    const bool percent = format.isEmpty() || format.contains(QLatin1Char('%'));
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    // Only zeros right after the point count: "0.0%" gives one decimal, so 0.1234 becomes "12.3%".
    // An empty format means a percentage without decimals.
    if (point >= 0)
        while (point + 1 + decimals < format.size() && format[point + 1 + decimals] == QLatin1Char('0')) ++decimals;
    return percent ? FormatNumber(fraction * 100.0, decimals) + QLatin1Char('%') : FormatNumber(fraction, decimals);
}

}  // namespace platform::chart
