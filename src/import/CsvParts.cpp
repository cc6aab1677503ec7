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

namespace {

// Splits text with a one-byte delimiter into ticked rows, as the scanner
// would with no double quote in the text (its fields then being plain byte
// ranges), and takes the text's census on the way: every delimiter ends a
// field, every CR or LF a record, and a line end with nothing before it on
// its line (an empty line, or the LF of a CR LF) is none. The bytes are
// looked at 64 at a time, as bit masks of the delimiters and line ends in
// them. False at a record with more fields than the table has columns.
bool SplitPlainText(const char* data, size_t from, size_t to, char delimiter, uint32_t columns,
                    state::RecordTable::RowBatch& rows, PartCensus& census) {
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
    bool high = false, quote = false;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), cut = _mm_set1_epi8(delimiter),
                  quotes = _mm_set1_epi8('"');
    __m128i highBits = _mm_setzero_si128(), quoteBits = _mm_setzero_si128();
    for (; to - at >= 64; at += 64) {
        uint64_t mask = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 16 * k));
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, cut));
            mask |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hit))) << (16 * k);
            highBits = _mm_or_si128(highBits, v);
            quoteBits = _mm_or_si128(quoteBits, _mm_cmpeq_epi8(v, quotes));
        }
        for (; mask != 0; mask &= mask - 1)
            if (!special(at + static_cast<size_t>(__builtin_ctzll(mask)))) return false;
    }
    high = _mm_movemask_epi8(highBits) != 0;
    quote = _mm_movemask_epi8(quoteBits) != 0;
#endif
    for (; at < to; ++at) {
        high = high || (static_cast<unsigned char>(data[at]) & 0x80);
        quote = quote || data[at] == '"';
        if ((data[at] == delimiter || data[at] == '\r' || data[at] == '\n') && !special(at)) return false;
    }
    census.ascii = census.ascii && !high;
    census.quote = census.quote || quote;
    if (count > 0 || fieldStart < to) {
        if (count == columns) return false;
        lengths[count++] = static_cast<uint32_t>(to - fieldStart);
        longField = longField || lengths[count - 1] > state::RecordTable::kLongestShortField;
        endRow();
    }
    return true;
}

}  // namespace

bool SplitPart(char* data, size_t from, size_t to, std::string_view delimiter, int columns,
               state::RecordTable::RowBatch& rows, PartCensus& census) {
    if (delimiter.size() == 1)
        return SplitPlainText(data, from, to, delimiter[0], static_cast<uint32_t>(columns), rows, census);
    const PartCensus part = TakeCensus(data + from, data + to);
    census.ascii = census.ascii && part.ascii;
    census.quote = census.quote || part.quote;
    // A double quote would be unquoted by the scan, its bytes rewritten:
    // with one in the part (and quoting on) the part is left as it is.
    if (part.quote && delimiter.find('"') == std::string_view::npos) return true;
    RowSink<state::RecordTable::RowBatch> sink(rows, columns);
    csv::Scan(data, to, delimiter, sink, from);
    return !sink.tooManyFields;
}

}  // namespace import
