/*
 * Turns stored texts into typed numbers. Every conversion goes through TemplateNumber, which has
 * BoxNumber parse the text; the narrower ones then check the range before they cast. A failure at
 * either stage throws BadTemplateValue with the key and the original text.
 */
#include "graph/TemplateValues.h"

#include "graph/BoxNumbers.h"

#include <cmath>
#include <limits>
#include <optional>

namespace graph {

namespace {

// The whole number nearest the text's number, when it fits the type.
template <typename Whole>
Whole wholeNumber(const QString& key, const QString& text) {
    // Rounding comes before the range test, so for a 16-bit type "32767.4" passes as 32767, while
    // "32767.5" becomes 32768 and is refused.
    const double rounded = std::nearbyint(TemplateNumber(key, text));
    if (rounded < static_cast<double>(std::numeric_limits<Whole>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Whole>::max()))
        throw BadTemplateValue(key, text);
    return static_cast<Whole>(rounded);
}

}  // namespace

BadTemplateValue::BadTemplateValue(const QString& key, const QString& text)
    : std::runtime_error((key + QStringLiteral(": ") + text).toStdString()), key_(key), text_(text) {}

double TemplateNumber(const QString& key, const QString& text) {
    const std::optional<double> number = BoxNumber(text);
    if (!number) throw BadTemplateValue(key, text);
    return *number;
}

int16_t TemplateInteger(const QString& key, const QString& text) { return wholeNumber<int16_t>(key, text); }

int32_t TemplateLong(const QString& key, const QString& text) { return wholeNumber<int32_t>(key, text); }

float TemplateSingle(const QString& key, const QString& text) {
    const double number = TemplateNumber(key, text);
    // Tested before the cast, because converting a double beyond float's range is undefined.
    if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) throw BadTemplateValue(key, text);
    return static_cast<float>(number);
}

int TemplateListPosition(const QString& key, const QString& text, int count) {
    // With a count of 3, "2.4" gives position 2 and "3" is refused; a count of 0 refuses every
    // text.
    const int position = TemplateInteger(key, text);
    if (position < 0 || position >= count) throw BadTemplateValue(key, text);
    return position;
}

}  // namespace graph
