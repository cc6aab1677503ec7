#include "output/pdf/PdfNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace output::pdf {

namespace {

// Fixed notation through std::to_chars, which never looks at the locale.
QByteArray ToFixedChars(double value, int decimals) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QByteArray(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

bool IsNegativeZeroText(const QByteArray& text) {
    return text.startsWith('-') && std::all_of(text.begin() + 1, text.end(), [](char c) { return c == '0' || c == '.'; });
}

}  // namespace

QByteArray FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    QByteArray text = ToFixedChars(value, std::max(decimals, 0));
    if (IsNegativeZeroText(text)) text.remove(0, 1);
    return text;
}

QByteArray PlainNumber(double value) {
    if (!std::isfinite(value) || value == 0) return QByteArrayLiteral("0");
    constexpr int kSignificant = 15;
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::clamp(kSignificant - 1 - exponent, 0, 340);
    QByteArray text = FormatFixed(value, decimals);
    if (text.contains('.')) {
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith('.')) text.chop(1);
    }
    return text;
}

int32_t RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(rounded, kMin, kMax));
}

}  // namespace output::pdf
