#pragma once
#include "import/CsvReadWatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Stopped: the sink said so; Cancelled: the read's watch did.
enum class ScanStatus { Ok, Stopped, UnterminatedQuote, Cancelled };

// The scan's looks at the read's watch: one each time it has gone another
// kCsvLookEvery bytes, whatever the records are like; none without a watch.
class WatchLooks {
public:
    WatchLooks(const CsvReadWatch* watch, size_t from)
        : watch_(watch), next_(watch ? from + kCsvLookEvery : ~size_t{0}) {}
    // True once the watch has stopped the read (asked when p has passed
    // the next look).
    bool StopAt(size_t p) {
        if (p < next_) return false;
        if (watch_->Stopped()) {
            next_ = 0;  // every later look says stopped at once
            return stopped_ = true;
        }
        next_ = p + kCsvLookEvery;
        return false;
    }
    bool Stopped() const { return stopped_; }

private:
    const CsvReadWatch* watch_;
    size_t next_;
    bool stopped_ = false;
};

// Finds the next line end or first byte of the delimiter, 64 bytes at a
// time: a block's matches are kept as a bit mask, so the fields of one
// block cost a bit scan each instead of a test per byte. Searches only go
// forward, and nothing at or after a searched position changes, so a kept
// mask stays true. A look at the watch before each new block stops the
// search: it then gives the size, as if the text ended there.
class SpecialBytes {
public:
    SpecialBytes(const char* data, size_t size, unsigned char first, WatchLooks& looks)
        : data_(reinterpret_cast<const unsigned char*>(data)), size_(size), first_(first), looks_(looks) {}

    // The first position at or after p holding CR, LF or the delimiter's
    // first byte; the size when there is none.
    size_t Next(size_t p) {
        for (;;) {
            if (p - base_ < 64) {
                const uint64_t left = bits_ & (~uint64_t{0} << (p - base_));
                if (left) return base_ + static_cast<size_t>(__builtin_ctzll(left));
                p = base_ + 64;
            }
            if (p >= size_) return size_;
            if (size_ - p < 64) {
                for (; p < size_; ++p)
                    if (data_[p] == '\r' || data_[p] == '\n' || data_[p] == first_) return p;
                return size_;
            }
            if (looks_.StopAt(p)) return size_;
            base_ = p;
            bits_ = Block(data_ + p);
        }
    }

private:
    uint64_t Block(const unsigned char* at) const {
#ifdef __SSE2__
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                      first = _mm_set1_epi8(static_cast<char>(first_));
        uint64_t bits = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                             _mm_cmpeq_epi8(v, first));
            bits |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hit))) << (16 * k);
        }
        return bits;
#else
        uint64_t bits = 0;
        for (int i = 0; i < 64; ++i)
            if (at[i] == '\r' || at[i] == '\n' || at[i] == first_) bits |= uint64_t{1} << i;
        return bits;
#endif
    }

    const unsigned char* data_;
    size_t size_;
    unsigned char first_;
    WatchLooks& looks_;
    size_t base_ = ~size_t{0} - 64;  // no block yet: p - base_ is never below 64
    uint64_t bits_ = 0;
};

struct ScanResult {
    ScanStatus status = ScanStatus::Ok;
    size_t next = 0;  // where a stopped scan would go on
};

// The sink is told, in file order:
//   bool EmptyLine()                          a line with nothing on it
//   bool Field(size_t start, size_t length)   next field of the record
//   bool EndRecord()                          the record is complete
// A false answer stops the scan (ScanStatus::Stopped). Field positions are
// offsets into `data`; the scan begins at `from`. With a watch, a stopped
// read ends the scan within kCsvLookEvery bytes (ScanStatus::Cancelled).
template <typename Sink>
ScanResult Scan(char* data, size_t size, std::string_view delimiter, Sink& sink, size_t from = 0,
                const CsvReadWatch* watch = nullptr) {
    const size_t dl = delimiter.size();
    const auto d0 = static_cast<unsigned char>(delimiter[0]);
    WatchLooks looks(watch, from);
    SpecialBytes specials(data, size, d0, looks);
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
            if (looks.StopAt(p)) return {ScanStatus::Cancelled, p};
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
                    if (looks.StopAt(r)) return {ScanStatus::Cancelled, start};
                    // The closing quote looked for a stretch at a time, the
                    // text before it moved into place as it is passed.
                    const size_t stretch = std::min(size - r, kCsvLookEvery);
                    const void* q = std::memchr(data + r, '"', stretch);
                    if (!q) {
                        if (stretch == size - r) return {ScanStatus::UnterminatedQuote, size};
                        std::memmove(data + w, data + r, stretch);
                        w += stretch;
                        r += stretch;
                        continue;
                    }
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
                while (p < size && !isEol(p) && !isDelimiter(p)) {
                    if (looks.StopAt(p)) return {ScanStatus::Cancelled, start};
                    data[w++] = data[p++];
                }
                length = w - start;
            } else {
                size_t q = specials.Next(p);
                while (q < size && !isEol(q) && !isDelimiter(q)) q = specials.Next(q + 1);
                if (q >= size && looks.Stopped()) return {ScanStatus::Cancelled, start};
                p = q;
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
