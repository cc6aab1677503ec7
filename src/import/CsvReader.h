#pragma once
#include "import/CsvReadWatch.h"
#include "platform/data/RecordLimit.h"
#include "state/RecordTable.h"

#include <QByteArray>
#include <QString>
#include <cstddef>

// Reading a delimited text file into a record table: the first line gives
// the column headers, every later non-empty line one ticked record (item
// text, then sub-items).
namespace import {

enum class CsvReadStatus {
    Ok,
    Unreadable,   // the file cannot be opened or read (or is too large to hold)
    Empty,        // no line at all
    NoDelimiter,  // the first line does not contain the delimiter
    BadRecord,    // a record with more fields than columns, or an unclosed quote
    TooManyColumns,  // a header line of more than kCsvColumnLimit columns
    Cancelled,    // the watch stopped the read
    TooManyRecords,  // more records than platform::data::RecordLimit()
};

// The most columns a file may have: the record list lays out and scrolls
// this many at once (a million of them would take it minutes).
inline constexpr int kCsvColumnLimit = 100000;

// A file may have as many records as any read may give (the chart's table's
// rows, platform::data::RecordLimit()): the read is refused as soon as it
// has split more, holding only what it split so far.

struct CsvReadResult {
    CsvReadStatus status = CsvReadStatus::Ok;
    state::RecordTable table;  // complete only when status is Ok
};

// A file that is no table (no delimiter on its first line, say) is refused
// holding no more memory than the file's own size. With a watch, the read
// looks at it now and then (CsvReadWatch.h) and, once stopped, ends with
// Cancelled and an empty table.
CsvReadResult ReadCsvFile(const QString& path, const QString& delimiter, const CsvReadWatch* watch = nullptr);
// The same with the file read in pieces of the given size, the earlier ones
// split into records while the later ones come in (ReadCsvFile's pieces are
// large; tiny ones put every boundary somewhere awkward).
CsvReadResult ReadCsvFileInPieces(const QString& path, const QString& delimiter, size_t piece,
                                  const CsvReadWatch* watch = nullptr);
// The same from the file's bytes (each line UTF-8 when it is valid UTF-8,
// else Windows-1252; a leading byte-order mark is ignored).
CsvReadResult ReadCsvBytes(QByteArray bytes, const QString& delimiter);

}  // namespace import
