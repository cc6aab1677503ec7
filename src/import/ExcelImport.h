#pragma once
#include <QString>

namespace import {

// Reads the sheet named sheet1 (found without regard to case) of an Excel
// workbook into the data view's record list: the first row names the
// columns (keyed "C1", "C2", ...), every later row is an item keyed "A1",
// "A2", ..., no value trimmed. gDataFile becomes the path first, for the
// callers' messages. A sheet without records empties the list and says
// "No Records to Import"; the result is then false. Every other failure
// (an unreadable workbook, no sheet1) goes to the caller with the list as
// it was. The workbook's connection gXlsConn is closed on every way out.
bool ImportExcelSheet(const QString& path);

}  // namespace import
