#include "platform/data/NumberText.h"

#include <charconv>
#include <cmath>

// to_chars and from_chars, not printf and strtod: the program runs in the
// user's locale, and a decimal comma must not reach the record list.
namespace platform::data {

QString NumberText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    if (value == 0) return QStringLiteral("0");  // also -0
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    return QString::fromLatin1(buffer, int(end - buffer));
}

double CleanSingle(float value) {
    if (!std::isfinite(value)) return value;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double widened = value;
    std::from_chars(buffer, end, widened);
    return widened;
}

}  // namespace platform::data
