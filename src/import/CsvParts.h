#pragma once
#include "import/CsvReadWatch.h"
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

// The records of the part [from, to), which begins just after a line end,
// as SplitPart would split them if the part held no double quote: its lines
// that hold anything (an empty line, or the LF of a CR LF, is none). The
// part's census is added to `census` on the way.
size_t CountRecords(const char* data, size_t from, size_t to, PartCensus& census);

enum class SplitEnd {
    Split,       // every record written
    LongRecord,  // a record of more fields than the columns: it and what follows are not
    Cancelled,   // the watch stopped the split
};

// Splits the part [from, to), which begins just after a line end and holds
// no double quote (or quoting is off), into ticked rows, as the scanner
// would. With a watch it is looked at once per kCsvLookEvery bytes (a
// record may be one long line).
SplitEnd SplitPart(char* data, size_t from, size_t to, std::string_view delimiter, int columns,
                   state::RecordTable::RowWriter& rows, const CsvReadWatch* watch = nullptr);

}  // namespace import
