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

// Splits text holding no double quote, with a one-byte delimiter, into
// ticked rows, as the scanner would (its fields then being plain byte
// ranges): every delimiter ends a field, every CR or LF a record, and a
// line end with nothing before it on its line (an empty line, or the LF of
// a CR LF) is none. The bytes are looked at 64 at a time, as bit masks of
// the delimiters and line ends in them. False at a record with more fields
// than the table has columns.
bool SplitPlainText(const char* data, size_t from, size_t to, char delimiter, uint32_t columns,
                    state::RecordTable::RowWriter& rows) {
    using Slot = state::RecordTable::Slot;
    std::vector<Slot> fields(columns + 1);
    uint32_t count = 0;
    size_t fieldStart = from;
    auto special = [&](size_t at) {
        if (data[at] == delimiter) {
            if (count == columns) return false;
            fields[count++] = Slot{static_cast<uint32_t>(fieldStart), static_cast<uint32_t>(at - fieldStart)};
        } else if (count == 0 && at == fieldStart) {
            fieldStart = at + 1;
            return true;
        } else {
            if (count == columns) return false;
            fields[count++] = Slot{static_cast<uint32_t>(fieldStart), static_cast<uint32_t>(at - fieldStart)};
            rows.AddRowFields(fields.data(), count, true);
            count = 0;
        }
        fieldStart = at + 1;
        return true;
    };
    size_t at = from;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), cut = _mm_set1_epi8(delimiter);
    for (; to - at >= 64; at += 64) {
        uint64_t mask = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 16 * k));
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, cut));
            mask |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hit))) << (16 * k);
        }
        for (; mask != 0; mask &= mask - 1)
            if (!special(at + static_cast<size_t>(__builtin_ctzll(mask)))) return false;
    }
#endif
    for (; at < to; ++at)
        if ((data[at] == delimiter || data[at] == '\r' || data[at] == '\n') && !special(at)) return false;
    if (count > 0 || fieldStart < to) {
        if (count == columns) return false;
        fields[count++] = Slot{static_cast<uint32_t>(fieldStart), static_cast<uint32_t>(to - fieldStart)};
        rows.AddRowFields(fields.data(), count, true);
    }
    return true;
}

}  // namespace

size_t CountRecordEnds(const char* data, size_t from, size_t to) {
    size_t count = 0;
    bool previousEnds = true;  // the byte before `from` is a line end
    size_t at = from;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; to - at >= 64; at += 64) {
        uint64_t ends = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 16 * k));
            const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
            ends |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hit))) << (16 * k);
        }
        const uint64_t before = (ends << 1) | (previousEnds ? 1u : 0u);
        count += static_cast<size_t>(__builtin_popcountll(ends & ~before));
        previousEnds = (ends >> 63) != 0;
    }
#endif
    for (; at < to; ++at) {
        const bool ends = data[at] == '\r' || data[at] == '\n';
        count += ends && !previousEnds;
        previousEnds = ends;
    }
    return count;
}

bool SplitPart(char* data, size_t from, size_t to, std::string_view delimiter, int columns,
               state::RecordTable::RowWriter& rows) {
    if (delimiter.size() == 1) return SplitPlainText(data, from, to, delimiter[0], static_cast<uint32_t>(columns), rows);
    RowSink<state::RecordTable::RowWriter> sink(rows, columns);
    // With no quoting in the part, the scan rewrites nothing.
    csv::Scan(data, to, delimiter, sink, from);
    return !sink.tooManyFields;
}

}  // namespace import
