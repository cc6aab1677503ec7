#pragma once
#include <QString>
#include <optional>

namespace platform::data {

// One value of a record as the user reads it, or Null. The record list
// shows Null as an empty text, but callers can tell the two apart.
class FieldValue {
public:
    FieldValue() = default;  // Null
    explicit FieldValue(QString text) : text_(std::move(text)) {}

    bool IsNull() const { return !text_.has_value(); }
    // The text; the empty text for Null.
    QString ToText() const { return text_.value_or(QString()); }

    friend bool operator==(const FieldValue&, const FieldValue&) = default;

private:
    std::optional<QString> text_;
};

}  // namespace platform::data
