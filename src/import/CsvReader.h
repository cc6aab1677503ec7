#pragma once
#include "state/RecordTable.h"

#include <QByteArray>
#include <QString>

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
};

struct CsvReadResult {
    CsvReadStatus status = CsvReadStatus::Ok;
    state::RecordTable table;  // complete only when status is Ok
};

CsvReadResult ReadCsvFile(const QString& path, const QString& delimiter);
// The same from the file's bytes (each line UTF-8 when it is valid UTF-8,
// else Windows-1252; a leading byte-order mark is ignored).
CsvReadResult ReadCsvBytes(QByteArray bytes, const QString& delimiter);

}  // namespace import
