#pragma once
#include <QString>
#include <cstdint>
#include <stdexcept>

// Stored template texts as the template applier takes them: numbers,
// 16-bit integers, 32-bit integers (colours) and singles, each converted
// the way a typed figure is read ("." the decimal separator, blanks around
// it ignored). Whole numbers round halves to the even neighbour. Empty
// text, text that is no number and numbers out of the type's range fail.
namespace graph {

// A stored value the applier cannot take: which key, and its text.
class BadTemplateValue : public std::runtime_error {
public:
    BadTemplateValue(const QString& key, const QString& text);
    const QString& Key() const { return key_; }
    const QString& Text() const { return text_; }

private:
    QString key_;
    QString text_;
};

double TemplateNumber(const QString& key, const QString& text);
int16_t TemplateInteger(const QString& key, const QString& text);
int32_t TemplateLong(const QString& key, const QString& text);
float TemplateSingle(const QString& key, const QString& text);

// A list position: an integer from 0 to count - 1.
int TemplateListPosition(const QString& key, const QString& text, int count);

}  // namespace graph
