/*
 * Converts colour arguments into red, green and blue triples, and triples into PDF operator text.
 * ReadColorArgument picks the route by the variant's type: lists go element by element, "#" texts
 * through ParseHtmlColor, numbers and invalid variants through SplitBgrColor. Input that cannot be
 * converted ends in TypeMismatch or Overflow, which throw and do not return.
 */
#include "output/pdf/PdfColor.h"

#include "output/pdf/PdfErrors.h"
#include "output/pdf/PdfNumberFormat.h"

#include <cmath>

namespace output::pdf {

namespace {

[[noreturn]] void TypeMismatch(const QString& what) {
    throw PdfColorError(PdfColorError::kTypeMismatch, QStringLiteral("Type mismatch: ") + what);
}

[[noreturn]] void Overflow(const QString& what) {
    throw PdfColorError(PdfColorError::kOverflow, QStringLiteral("Overflow: ") + what);
}

int HexDigit(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}

// Both characters of pair are indexed unchecked, so it must hold two; ParseHtmlColor ensures this
// by padding. text is the whole argument, used for the message.
int HexByte(const QString& pair, const QString& text) {
    const int high = HexDigit(pair[0]);
    const int low = HexDigit(pair[1]);
    if (high < 0 || low < 0) TypeMismatch(QStringLiteral("colour ") + text);
    return high * 16 + low;
}

// A 16-bit integer from one element of the array form, rounded half to even.
int ComponentFromElement(const QVariant& element) {
    bool ok = false;
    const double value = element.toDouble(&ok);
    if (!ok || !std::isfinite(value)) TypeMismatch(QStringLiteral("colour component ") + element.toString());
    const double rounded = std::nearbyint(value);
    // The range is tested after rounding, so 32767.4 passes as 32767 while 32767.5 becomes 32768
    // and overflows.
    if (rounded < -32768 || rounded > 32767) Overflow(QStringLiteral("colour component ") + element.toString());
    return static_cast<int>(rounded);
}

bool IsNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

}  // namespace

ColorTriple ParseHtmlColor(const QString& text) {
    // With fewer than six digits the "#" itself stays among the last six characters: "#FF" is read
    // as "000#FF" and throws. Of a longer text only the last six characters count.
    const QString six = (QStringLiteral("000000") + text).right(6);
    return {HexByte(six.mid(0, 2), text), HexByte(six.mid(2, 2), text), HexByte(six.mid(4, 2), text)};
}

ColorTriple SplitBgrColor(int64_t value) {
    if (value < 0 || value > 0xFFFFFF) Overflow(QStringLiteral("colour value %1").arg(value));
    // For 0xCBC0FF, which is 13353215, blue is 203; the remaining 49407 gives green 192 and leaves
    // red 255.
    const int blue = static_cast<int>(value / 65536);
    const int green = static_cast<int>((value - blue * 65536) / 256);
    const int red = static_cast<int>(value - blue * 65536 - green * 256);
    return {red, green, blue};
}

QByteArray ColorOperator(const ColorTriple& color, ColorUse use) {
    const QByteArray suffix = use == ColorUse::Line ? QByteArrayLiteral(" RG") : QByteArrayLiteral(" rg");
    return FormatFixed(color.red / 255.0, 3) + ' ' + FormatFixed(color.green / 255.0, 3) + ' ' +
           FormatFixed(color.blue / 255.0, 3) + suffix;
}

std::optional<ColorTriple> ReadColorArgument(const QVariant& color) {
    if (color.typeId() == QMetaType::QVariantList) {
        const QVariantList parts = color.toList();
        // Elements after the third are ignored.
        if (parts.size() < 3) TypeMismatch(QStringLiteral("a colour array needs three numbers"));
        return ColorTriple{ComponentFromElement(parts[0]), ComponentFromElement(parts[1]),
                           ComponentFromElement(parts[2])};
    }
    if (color.typeId() == QMetaType::QString) {
        const QString text = color.toString();
        if (!text.startsWith(QLatin1Char('#'))) return std::nullopt;
        return ParseHtmlColor(text);
    }
    if (!color.isValid()) return SplitBgrColor(0);  // an empty value counts as 0
    if (!IsNumber(color)) TypeMismatch(QStringLiteral("colour of type ") + QString::fromLatin1(color.typeName()));
    // Rounding down takes 255.9 to 255 and -0.5 to -1, which SplitBgrColor then refuses. The check
    // below keeps the cast to an integer within range.
    const double whole = std::floor(color.toDouble());
    if (!std::isfinite(whole) || whole < -2147483648.0 || whole > 2147483647.0) {
        Overflow(QStringLiteral("colour value ") + color.toString());
    }
    return SplitBgrColor(static_cast<int64_t>(whole));
}

}  // namespace output::pdf
