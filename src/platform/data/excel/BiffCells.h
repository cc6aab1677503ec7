#pragma once
#include <QByteArray>
#include <QString>
#include <map>
#include <utility>

namespace platform::data {

// What the workbook stream itself says about one sheet where the reading
// library falls short: the last computed value of every formula cell, and
// yes/no and error cells (which it gives as plain integers), each as the
// user sees it ("42", "2000-01-01", "TRUE", "#DIV/0!").
struct BiffSheetCells {
    bool encrypted = false;  // the workbook is encrypted: nothing can be read
    std::map<std::pair<int, int>, QString> texts;  // (row, column) from 0
};

// Reads the BIFF5 or BIFF8 workbook stream (see ReadCompoundStream) for the
// sheet of that name (without regard to case). Damaged records end the read.
BiffSheetCells ReadBiffSheetCells(const QByteArray& workbook, const QString& sheetName);

}  // namespace platform::data
