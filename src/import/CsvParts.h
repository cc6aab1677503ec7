#pragma once
#include "state/RecordTable.h"

#include <cstddef>
#include <string_view>

// Parts of a delimited text split into records on threads of their own. A
// part holds whole records: it begins just after a line end and ends just
// after one, with no double quote before it in the text (or quoting off),
// so that none of its line ends is inside a quoted field.
namespace import {

// Whether the bytes are all ASCII and whether one is a double quote.
struct PartCensus {
    bool ascii = true;
    bool quote = false;
};
PartCensus TakeCensus(const char* begin, const char* end);

// Records that end in [from, to): the line ends whose byte before is no
// line end (one right after another ends an empty line, or is the LF of a
// CR LF). A line end must come just before `from`.
size_t CountRecordEnds(const char* data, size_t from, size_t to);

// Splits the part [from, to), holding no double quote or with quoting off,
// into ticked rows, as the scanner would; false at a record with more
// fields than the `columns`.
bool SplitPart(char* data, size_t from, size_t to, std::string_view delimiter, int columns,
               state::RecordTable::RowWriter& rows);

}  // namespace import
