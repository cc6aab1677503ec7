#include "picturecontrol/VariantConversion.h"

#include "picturecontrol/ControlError.h"

#include <QLocale>
#include <QPixmap>
#include <cmath>
#include <limits>

namespace lumivex::convert {

namespace {

double numberOfText(const QString& text) {
    const QString trimmed = text.trimmed();
    // True counts as -1, not 1, in text just as for a Boolean value.
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return -1;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return 0;
    bool ok = false;
    // The C locale is tried first, so "1.5" means the same for each user; the user's locale is a
    // second chance for text such as "1,5" where the comma is the decimal sign.
    double number = QLocale::c().toDouble(trimmed, &ok);
    if (!ok) number = QLocale().toDouble(trimmed, &ok);
    if (!ok) throw TypeMismatch();
    return number;
}

double integral(const QVariant& value, double low, double high) {
    const double nearest = std::nearbyint(ToDouble(value));
    // The check follows the rounding: for a 16-bit target 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and overflows. Written as a negation, it also turns away NaN, for
    // which both comparisons are false.
    if (!(nearest >= low && nearest <= high)) throw Overflow();
    return nearest;
}

}  // namespace

double ToDouble(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return numberOfText(value.toString());
    default:
        throw TypeMismatch();
    }
}

bool ToBoolean(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    const double number = ToDouble(value);
    // NaN differs from 0 and would otherwise come out as True.
    if (std::isnan(number)) throw TypeMismatch();
    return number != 0;
}

float ToSingle(const QVariant& value) {
    const double number = ToDouble(value);
    // Infinities pass through unchanged; a finite number beyond the float range is an overflow.
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) throw Overflow();
    return static_cast<float>(number);
}

std::int16_t ToInteger(const QVariant& value) { return static_cast<std::int16_t>(integral(value, -32768, 32767)); }

std::int32_t ToLong(const QVariant& value) {
    return static_cast<std::int32_t>(integral(value, -2147483648.0, 2147483647.0));
}

std::int32_t ToColour(const QVariant& value) {
    // The step through 64 bits keeps the bit pattern of large unsigned colours: 4294967295 becomes
    // -1. Converting such a double straight to 32 bits would be undefined.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(integral(value, -2147483648.0, 4294967295.0)));
}

QString ToText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        if (!value.isValid()) return {};
        // Called for its exception alone: the result is dropped, and a type that is no number
        // throws here.
        ToDouble(value);  // only numbers have a text
        return value.toString();
    }
}

QImage ToPicture(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    if (value.typeId() == QMetaType::QImage) return value.value<QImage>();
    if (value.typeId() == QMetaType::QPixmap) return value.value<QPixmap>().toImage();
    throw TypeMismatch();
}

}  // namespace lumivex::convert
