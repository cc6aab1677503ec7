#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// Colours of the PDF writer: read from what a caller passes (three numbers,
// an "#RRGGBB" text or a 0x00BBGGRR colour value) and turned into the
// operator text the page content holds ("1.000 0.753 0.796 RG").
namespace output::pdf {

// Red, green and blue, meant to lie in 0 to 255 (the array form is not
// range-checked: 510 is written as 2.000).
struct ColorTriple {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const ColorTriple&) const = default;
};

// "#" and hexadecimal pairs: the text is prefixed with "000000" and its last
// six characters are read as red, green and blue ("#FF8000" gives 255, 128,
// 0). Throws PdfColorError (type mismatch) when they are not hex digits.
ColorTriple ParseHtmlColor(const QString& text);

// A colour value laid out 0x00BBGGRR (0xCBC0FF gives 255, 192, 203). Throws
// PdfColorError (overflow) for a value outside 0 to 16777215.
ColorTriple SplitBgrColor(int64_t value);

// Which operator a colour becomes: text and fills use the non-stroking
// "rg", lines the stroking "RG".
enum class ColorUse { Text, Line, Fill };

// "r g b rg" or "r g b RG", each component divided by 255 with three
// decimals.
QByteArray ColorOperator(const ColorTriple& color, ColorUse use);

// Reads a colour argument: a QVariantList of three numbers (each rounded to
// a 16-bit integer), a text beginning with "#", or a number (its whole part,
// rounded down, as a colour value). A text without the "#" is not a colour:
// the result is empty and the caller complains. Throws PdfColorError for
// what cannot be converted.
std::optional<ColorTriple> ReadColorArgument(const QVariant& color);

}  // namespace output::pdf
