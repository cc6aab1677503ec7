#pragma once
#include "output/pdf/PdfNumberFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <charconv>
#include <string>
#include <string_view>

// The text of a page's content stream while it grows: every append is a
// plain memory copy, and numbers are formatted straight into it. A page of
// text cells appends tens of thousands of small pieces.
namespace output::pdf {

// A number to append with a fixed count of decimals (FormatFixed).
struct Fixed {
    double value;
    int decimals;
};

class ContentBuffer {
public:
    ContentBuffer& operator<<(std::string_view text) {
        bytes_.append(text);
        return *this;
    }
    ContentBuffer& operator<<(const char* text) { return *this << std::string_view(text); }
    ContentBuffer& operator<<(QByteArrayView text) {
        bytes_.append(text.data(), static_cast<size_t>(text.size()));
        return *this;
    }
    ContentBuffer& operator<<(const QByteArray& text) { return *this << QByteArrayView(text); }
    ContentBuffer& operator<<(const ContentBuffer& other) { return *this << std::string_view(other.bytes_); }
    ContentBuffer& operator<<(char c) {
        bytes_.push_back(c);
        return *this;
    }
    ContentBuffer& operator<<(int value) { return *this << static_cast<long long>(value); }
    ContentBuffer& operator<<(long long value) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        bytes_.append(digits, static_cast<size_t>(result.ptr - digits));
        return *this;
    }
    ContentBuffer& operator<<(Fixed number) {
        char buffer[kFixedCharsSize];
        bytes_.append(FixedChars(buffer, number.value, number.decimals));
        return *this;
    }
    // Ends the line with CR LF.
    void EndLine() { bytes_.append("\r\n", 2); }

    bool IsEmpty() const { return bytes_.empty(); }
    qsizetype Size() const { return static_cast<qsizetype>(bytes_.size()); }
    QByteArrayView View() const { return QByteArrayView(bytes_.data(), Size()); }
    QByteArray ToByteArray() const { return QByteArray(bytes_.data(), Size()); }
    // Empties the buffer and keeps its room for the next page.
    void Clear() { bytes_.clear(); }

private:
    std::string bytes_;
};

}  // namespace output::pdf
