#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

// The tokenizer of delimited text, over a byte buffer it may rewrite.
//
// Records end at CR LF, a lone CR or a lone LF. Fields are cut at every
// occurrence of the delimiter (any byte string, matched exactly) and kept
// as they stand, blanks included. A field that begins with a double quote
// runs to its closing quote, delimiters and line breaks inside included,
// "" standing for one quote; the quotes go, and what follows the closing
// quote up to the next delimiter or line end is kept as it stands. The
// unquoted text is written back over the field's own bytes, so every field
// is one byte range of the buffer. A delimiter holding a double quote
// switches quoting off.
namespace import::csv {

enum class ScanStatus { Ok, Stopped, UnterminatedQuote };

struct ScanResult {
    ScanStatus status = ScanStatus::Ok;
    size_t next = 0;  // where a stopped scan would go on
};

// The sink is told, in file order:
//   bool EmptyLine()                          a line with nothing on it
//   bool Field(size_t start, size_t length)   next field of the record
//   bool EndRecord()                          the record is complete
// A false answer stops the scan (ScanStatus::Stopped). Field positions are
// offsets into `data`; the scan begins at `from`.
template <typename Sink>
ScanResult Scan(char* data, size_t size, std::string_view delimiter, Sink& sink, size_t from = 0) {
    const size_t dl = delimiter.size();
    const auto d0 = static_cast<unsigned char>(delimiter[0]);
    bool special[256] = {};
    special[static_cast<unsigned char>('\r')] = true;
    special[static_cast<unsigned char>('\n')] = true;
    special[d0] = true;
    const bool quoting = delimiter.find('"') == std::string_view::npos;

    auto isEol = [&](size_t p) { return data[p] == '\r' || data[p] == '\n'; };
    auto isDelimiter = [&](size_t p) {
        return static_cast<unsigned char>(data[p]) == d0 &&
               (dl == 1 || (size - p >= dl && std::memcmp(data + p, delimiter.data(), dl) == 0));
    };
    auto skipEol = [&](size_t p) { return (data[p] == '\r' && p + 1 < size && data[p + 1] == '\n') ? p + 2 : p + 1; };

    size_t p = from;
    while (p < size) {
        if (isEol(p)) {
            p = skipEol(p);
            if (!sink.EmptyLine()) return {ScanStatus::Stopped, p};
            continue;
        }
        for (;;) {
            const size_t start = p;
            size_t length;
            if (quoting && p < size && data[p] == '"') {
                size_t w = p;
                size_t r = p + 1;
                for (;;) {
                    const void* q = std::memchr(data + r, '"', size - r);
                    if (!q) return {ScanStatus::UnterminatedQuote, size};
                    const size_t qp = static_cast<size_t>(static_cast<const char*>(q) - data);
                    std::memmove(data + w, data + r, qp - r);
                    w += qp - r;
                    r = qp + 1;
                    if (r < size && data[r] == '"') {
                        data[w++] = '"';
                        ++r;
                        continue;
                    }
                    break;
                }
                p = r;
                while (p < size && !isEol(p) && !isDelimiter(p)) data[w++] = data[p++];
                length = w - start;
            } else {
                // The hot loop, on pointers of its own so that nothing the
                // sink does makes the compiler reload them byte by byte.
                const auto* const first = reinterpret_cast<const unsigned char*>(data);
                const unsigned char* q = first + p;
                const unsigned char* const last = first + size;
                while (q < last) {
                    const unsigned char c = *q;
                    if (!special[c]) {
                        ++q;
                        continue;
                    }
                    if (c != d0 || isDelimiter(static_cast<size_t>(q - first))) break;
                    ++q;
                }
                p = static_cast<size_t>(q - first);
                length = p - start;
            }
            if (!sink.Field(start, length)) return {ScanStatus::Stopped, p};
            if (p >= size) return {sink.EndRecord() ? ScanStatus::Ok : ScanStatus::Stopped, p};
            if (isEol(p)) {
                p = skipEol(p);
                if (!sink.EndRecord()) return {ScanStatus::Stopped, p};
                break;
            }
            p += dl;  // the delimiter
        }
    }
    return {ScanStatus::Ok, p};
}

}  // namespace import::csv
