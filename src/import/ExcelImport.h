#pragma once
#include "state/RecordTable.h"

#include <QString>

namespace import {

// The sheet named sheet1 (found without regard to case) of an Excel
// workbook as the record list's table: the first row names the columns
// (keyed "C1", "C2", ...), every later row is an item keyed "A1", "A2",
// ..., no value trimmed. gDataFile becomes the path first, for the callers'
// messages. A sheet without records says "No Records to Import" and gives
// an empty table. Every other failure (an unreadable workbook, no sheet1)
// is thrown to the caller. The workbook's connection and recordset are the
// import's own and are closed on every way out.
state::RecordTable ImportExcelSheet(const QString& path);

}  // namespace import
