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

// Splits the part [from, to), which begins and ends just after a line end,
// into ticked rows as the scanner would if the part held no double quote,
// and adds its census to `census`: rows split from a part with a double
// quote (quoting on) are not the table's, and may be missing. False at a
// record with more fields than the `columns`.
bool SplitPart(char* data, size_t from, size_t to, std::string_view delimiter, int columns,
               state::RecordTable::RowBatch& rows, PartCensus& census);

}  // namespace import
