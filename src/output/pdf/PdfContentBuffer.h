#pragma once
#include "output/pdf/PdfNumberFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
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
    ContentBuffer() = default;
    ContentBuffer(const ContentBuffer&) = delete;
    ContentBuffer& operator=(const ContentBuffer&) = delete;

    ContentBuffer& operator<<(std::string_view text) {
        Append(text.data(), text.size());
        return *this;
    }
    ContentBuffer& operator<<(const char* text) { return *this << std::string_view(text); }
    ContentBuffer& operator<<(QByteArrayView text) {
        Append(text.data(), static_cast<size_t>(text.size()));
        return *this;
    }
    ContentBuffer& operator<<(const QByteArray& text) { return *this << QByteArrayView(text); }
    ContentBuffer& operator<<(const ContentBuffer& other) { return *this << other.View(); }
    ContentBuffer& operator<<(char c) {
        Reserve(1);
        data_[size_++] = c;
        return *this;
    }
    ContentBuffer& operator<<(int value) { return *this << static_cast<long long>(value); }
    ContentBuffer& operator<<(long long value) {
        constexpr size_t kDigits = 24;
        Reserve(kDigits);
        const auto result = std::to_chars(data_.get() + size_, data_.get() + size_ + kDigits, value);
        size_ = static_cast<size_t>(result.ptr - data_.get());
        return *this;
    }
    ContentBuffer& operator<<(Fixed number) {
        char buffer[kFixedCharsSize];
        return *this << FixedChars(buffer, number.value, number.decimals);
    }
    // Ends the line with CR LF.
    void EndLine() { Append("\r\n", 2); }

    bool IsEmpty() const { return size_ == 0; }
    qsizetype Size() const { return static_cast<qsizetype>(size_); }
    QByteArrayView View() const { return QByteArrayView(data_.get(), Size()); }
    QByteArray ToByteArray() const { return QByteArray(data_.get(), Size()); }
    // Empties the buffer and keeps its room for the next page.
    void Clear() { size_ = 0; }

private:
    // The pieces are small and most of their lengths are known where they
    // are appended, so the copy is inlined there; only growing is a call.
    void Append(const char* text, size_t length) {
        Reserve(length);
        if (length != 0) std::memcpy(data_.get() + size_, text, length);
        size_ += length;
    }
    void Reserve(size_t more) {
        if (capacity_ - size_ < more) Grow(more);
    }
    void Grow(size_t more) {
        const size_t capacity = std::max({size_t{256}, capacity_ * 2, size_ + more});
        std::unique_ptr<char[]> data(new char[capacity]);  // no need to clear what is written over
        if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace output::pdf
