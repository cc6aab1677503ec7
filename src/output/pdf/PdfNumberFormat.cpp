/*
 * Writes doubles as decimal text and rounds them to integers. FixedChars scales a value to whole
 * units of its last decimal, rounds once and writes the digits backwards from the end of the
 * caller's buffer; large values and ten or more decimals go through ToFixedChars instead. The view
 * it returns points into that buffer, so FormatFixed and PlainNumber copy the text before their
 * local buffer goes.
 */
#include "output/pdf/PdfNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace output::pdf {

namespace {

// Two decimal digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Fixed notation through std::to_chars, which never looks at the locale:
// for numbers too large for the fast path.
std::string_view ToFixedChars(char (&buffer)[kFixedCharsSize], double value, int decimals) {
    const auto result = std::to_chars(buffer, buffer + kFixedCharsSize, value, std::chars_format::fixed, decimals);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // A text of nothing but zeros, such as "-0.00", loses its minus sign here, to match the fast
    // path.
    const bool allZero = text.find_first_not_of("-0.") == std::string_view::npos;
    if (allZero && text.front() == '-') text.remove_prefix(1);
    return text;
}

// The nearest integer to x, halves to even, for |x| below 2^52: adding and
// taking away 2^52 leaves no fraction, and the addition rounds as the
// default mode does (an inline stand-in for rint).
constexpr double kTwoPow52 = 4503599627370496.0;
double RoundToEven(double x) {
    // Working on the magnitude keeps the sum at or above 2^52, where neighbouring doubles are at
    // least 1 apart; a negative x would land below it, where halves survive. The sign is put back
    // afterwards, so -2.5 gives -2.
    const double magnitude = (std::fabs(x) + kTwoPow52) - kTwoPow52;
    return std::copysign(magnitude, x);
}

}  // namespace

std::string_view FixedChars(char (&buffer)[kFixedCharsSize], double value, int decimals) {
    // NaN and infinity have no decimal digits to write, so they come out as zero.
    if (!std::isfinite(value)) value = 0;
    decimals = std::clamp(decimals, 0, 300);
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimals >= static_cast<int>(std::size(kPowersOfTen))) return ToFixedChars(buffer, value, decimals);
    const double scaled = value * kPowersOfTen[decimals];
    if (!(std::fabs(scaled) < kTwoPow52)) return ToFixedChars(buffer, value, decimals);

    // For 12.3456 with two decimals, scaled is 1234.56 and units 1235; the pair "35" is written
    // first, then the point, then "12".
    const auto units = static_cast<int64_t>(RoundToEven(scaled));
    uint64_t rest = static_cast<uint64_t>(units < 0 ? -units : units);
    char* const end = buffer + kFixedCharsSize;
    char* p = end;
    const auto putPair = [&p](uint64_t twoDigits) {
        const auto pair = static_cast<size_t>(twoDigits) * 2;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
    };
    int decimalsLeft = decimals;
    for (; decimalsLeft >= 2; decimalsLeft -= 2) {
        putPair(rest % 100);
        rest /= 100;
    }
    // With an odd count one decimal is left over, the one next to the point.
    if (decimalsLeft == 1) {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    if (decimals > 0) *--p = '.';
    while (rest >= 100) {
        putPair(rest % 100);
        rest /= 100;
    }
    if (rest >= 10) {
        const auto pair = static_cast<size_t>(rest) * 2;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
    } else {
        *--p = static_cast<char>('0' + rest);
    }
    // The sign comes from the rounded units, not from value, so -0.001 with two decimals is
    // "0.00".
    if (units < 0) *--p = '-';
    return std::string_view(p, static_cast<size_t>(end - p));
}

QByteArray FormatFixed(double value, int decimals) {
    char buffer[kFixedCharsSize];
    const std::string_view text = FixedChars(buffer, value, decimals);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

// A fixed-point text without its trailing zeros, and without the point
// when nothing follows it.
std::string_view WithoutTrailingZeros(std::string_view text) {
    // Without this test a whole number such as "100" would be stripped to "1".
    if (text.find('.') == std::string_view::npos) return text;
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
    return text;
}

}  // namespace

QByteArray PlainNumber(double value) {
    // Zero must leave here, because its logarithm is minus infinity.
    if (!std::isfinite(value) || value == 0) return QByteArrayLiteral("0");
    constexpr int kSignificant = 15;
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // For 595.28 the exponent is 2, which gives 12 decimals; the trailing zeros are then stripped
    // to leave "595.28".
    const int decimals = std::clamp(kSignificant - 1 - exponent, 0, 340);
    char buffer[kFixedCharsSize];
    const std::string_view text = WithoutTrailingZeros(FixedChars(buffer, value, decimals));
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

int32_t RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    // Clamping comes before the cast, which is undefined for values outside the target type; 1e12
    // gives the largest int32_t.
    return static_cast<int32_t>(RoundToEven(std::clamp(value, kMin, kMax)));
}

}  // namespace output::pdf
