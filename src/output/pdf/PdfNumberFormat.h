#pragma once
#include <QByteArray>
#include <cstdint>
#include <string_view>

// How the PDF writer puts numbers into the file. Every number goes through
// these helpers, so the file always has a full stop as decimal separator,
// whatever the user's regional setting.
namespace output::pdf {

// Exactly `decimals` digits after the point, at least one before it, no
// grouping, a minus sign for negative values: FormatFixed(12.3456, 2) is
// "12.35", FormatFixed(3, 2) is "3.00". The number is scaled by 10 to the
// decimals and rounded half to even, the same rule for every number of the
// file; a result that rounds to zero carries no minus sign.
QByteArray FormatFixed(double value, int decimals);

// Room for any text FixedChars writes.
inline constexpr int kFixedCharsSize = 400;
// FormatFixed's text, written into `buffer` (the page content's hot path).
std::string_view FixedChars(char (&buffer)[kFixedCharsSize], double value, int decimals);

// A number's plain decimal text: up to 15 significant digits, no trailing
// zeros, no point for whole numbers ("595.28", "842").
QByteArray PlainNumber(double value);

// The nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int32_t RoundHalfEven(double value);

}  // namespace output::pdf
