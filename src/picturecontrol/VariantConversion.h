#pragma once
#include <QImage>
#include <QString>
#include <QVariant>
#include <cstdint>

// Arguments converted to the types the control declares, as a dispatch layer
// converts them: numbers, Booleans and numeric text convert among each
// other; anything else is a type mismatch, and a number outside the target's
// range an overflow (both thrown as ControlError).
namespace lumivex::convert {

// True for non-zero numbers and "True"; False for 0 and "False" (any case).
bool ToBoolean(const QVariant& value);
double ToDouble(const QVariant& value);
float ToSingle(const QVariant& value);
// The nearest integer, halves to the even neighbour.
std::int16_t ToInteger(const QVariant& value);
std::int32_t ToLong(const QVariant& value);
// A 32-bit colour; also taken as an unsigned number up to 0xFFFFFFFF.
std::int32_t ToColour(const QVariant& value);
QString ToText(const QVariant& value);
// A picture object: a QImage or QPixmap; an invalid or null value is none.
QImage ToPicture(const QVariant& value);

// An omitted optional argument.
inline bool IsMissing(const QVariant& value) { return !value.isValid(); }

}  // namespace lumivex::convert
