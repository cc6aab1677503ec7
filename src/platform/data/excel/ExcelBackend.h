#pragma once
#include "platform/data/Backend.h"

namespace platform::data {

// True for the Excel driver name of the program's Excel connection text.
bool IsExcelDriver(const QString& driver);

// An Excel workbook (.xls, BIFF5 or BIFF8) read through FreeXL. Its one
// query form is "Select * from "<sheet>$<range>"": the sheet is found
// without regard to case, the range's first row gives the field names (an
// empty one becomes F1, F2, ... by its column in the range), every later
// row up to the last that holds a value is a record, and the fields run to
// the last column that holds a value. Values read as the user sees them;
// formula cells give their last computed value.
std::unique_ptr<Backend> OpenExcel(const QString& path);

}  // namespace platform::data
