#include "import/CsvParts.h"

#include "import/CsvRows.h"
#include "import/CsvScanner.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace import {

PartCensus TakeCensus(const char* p, const char* end) {
    PartCensus census;
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"');
    __m128i high = _mm_setzero_si128(), quotes = _mm_setzero_si128();
    for (; end - p >= 64; p += 64) {
        const auto* v = reinterpret_cast<const __m128i*>(p);
        const __m128i a = _mm_loadu_si128(v), b = _mm_loadu_si128(v + 1), c = _mm_loadu_si128(v + 2),
                      d = _mm_loadu_si128(v + 3);
        high = _mm_or_si128(high, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
        quotes = _mm_or_si128(quotes, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, quote), _mm_cmpeq_epi8(b, quote)),
                                                   _mm_or_si128(_mm_cmpeq_epi8(c, quote), _mm_cmpeq_epi8(d, quote))));
    }
    census.ascii = _mm_movemask_epi8(high) == 0;
    census.quote = _mm_movemask_epi8(quotes) != 0;
#endif
    for (; p < end; ++p) {
        census.ascii = census.ascii && !(static_cast<unsigned char>(*p) & 0x80);
        census.quote = census.quote || *p == '"';
    }
    return census;
}

size_t CountRecords(const char* data, size_t from, size_t to, PartCensus& census) {
    size_t records = 0;
    size_t at = from;
    // Whether the byte before `at` is a line end: the one before `from` is.
    bool afterEnd = true;
    bool high = false, quote = false;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), quotes = _mm_set1_epi8('"');
    __m128i highBits = _mm_setzero_si128(), quoteBits = _mm_setzero_si128();
    for (; to - at >= 64; at += 64) {
        uint64_t ends = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 16 * k));
            const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
            ends |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hit))) << (16 * k);
            highBits = _mm_or_si128(highBits, v);
            quoteBits = _mm_or_si128(quoteBits, _mm_cmpeq_epi8(v, quotes));
        }
        // A line end with something before it on its line ends a record.
        const uint64_t before = (ends << 1) | (afterEnd ? 1u : 0u);
        records += static_cast<size_t>(__builtin_popcountll(ends & ~before));
        afterEnd = (ends >> 63) != 0;
    }
    high = _mm_movemask_epi8(highBits) != 0;
    quote = _mm_movemask_epi8(quoteBits) != 0;
#endif
    for (; at < to; ++at) {
        high = high || (static_cast<unsigned char>(data[at]) & 0x80);
        quote = quote || data[at] == '"';
        const bool end = data[at] == '\r' || data[at] == '\n';
        if (end && !afterEnd) ++records;
        afterEnd = end;
    }
    // A last line without its line end.
    if (!afterEnd) ++records;
    census.ascii = census.ascii && !high;
    census.quote = census.quote || quote;
    return records;
}

namespace {

// Splits text with a one-byte delimiter into ticked rows, as the scanner
// would with no double quote in the text (its fields then being plain byte
// ranges): every delimiter ends a field, every CR or LF a record, and a
// line end with nothing before it on its line (an empty line, or the LF of
// a CR LF) is none. The bytes are looked at 64 at a time, as bit masks of
// the delimiters and line ends in them, and the watch once per
// kCsvLookEvery bytes.
SplitEnd SplitPlainText(const char* data, size_t from, size_t to, char delimiter, uint32_t columns,
                        state::RecordTable::RowWriter& rows, const CsvReadWatch* watch) {
    std::vector<uint32_t> lengths(columns + 1);
    uint32_t count = 0;
    bool longField = false;
    size_t rowStart = from;
    size_t fieldStart = from;
    auto endRow = [&] {
        rows.AddPlainRow(rowStart, lengths.data(), count, longField);
        count = 0;
        longField = false;
    };
    auto special = [&](size_t at) {
        const auto length = static_cast<uint32_t>(at - fieldStart);
        if (data[at] == delimiter) {
            if (count == columns) return false;
            lengths[count++] = length;
            longField = longField || length > state::RecordTable::kLongestShortField;
        } else if (count == 0 && length == 0) {
            // an empty line, or the LF of a CR LF
        } else {
            if (count == columns) return false;
            lengths[count++] = length;
            longField = longField || length > state::RecordTable::kLongestShortField;
            endRow();
        }
        fieldStart = at + 1;
        if (count == 0) rowStart = fieldStart;
        return true;
    };
    size_t at = from;
    size_t nextLook = watch ? from + kCsvLookEvery : ~size_t{0};
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), cut = _mm_set1_epi8(delimiter);
    for (; to - at >= 64; at += 64) {
        if (at >= nextLook) {
            if (watch->Stopped()) return SplitEnd::Cancelled;
            nextLook = at + kCsvLookEvery;
        }
        uint64_t mask = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 16 * k));
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, cut));
            mask |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hit))) << (16 * k);
        }
        for (; mask != 0; mask &= mask - 1)
            if (!special(at + static_cast<size_t>(__builtin_ctzll(mask)))) return SplitEnd::LongRecord;
    }
#endif
    for (; at < to; ++at) {
        if (at >= nextLook) {
            if (watch->Stopped()) return SplitEnd::Cancelled;
            nextLook = at + kCsvLookEvery;
        }
        if ((data[at] == delimiter || data[at] == '\r' || data[at] == '\n') && !special(at))
            return SplitEnd::LongRecord;
    }
    if (count > 0 || fieldStart < to) {
        if (count == columns) return SplitEnd::LongRecord;
        lengths[count++] = static_cast<uint32_t>(to - fieldStart);
        longField = longField || lengths[count - 1] > state::RecordTable::kLongestShortField;
        endRow();
    }
    return SplitEnd::Split;
}

}  // namespace

SplitEnd SplitPart(char* data, size_t from, size_t to, std::string_view delimiter, int columns,
                   state::RecordTable::RowWriter& rows, const CsvReadWatch* watch) {
    if (delimiter.size() == 1)
        return SplitPlainText(data, from, to, delimiter[0], static_cast<uint32_t>(columns), rows, watch);
    RowSink<state::RecordTable::RowWriter> sink(rows, columns);
    const csv::ScanResult scan = csv::Scan(data, to, delimiter, sink, from, watch);
    if (scan.status == csv::ScanStatus::Cancelled) return SplitEnd::Cancelled;
    return sink.tooManyFields ? SplitEnd::LongRecord : SplitEnd::Split;
}

}  // namespace import
