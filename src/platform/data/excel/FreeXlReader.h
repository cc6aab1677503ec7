#pragma once
#include "platform/data/excel/SheetQuery.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform::data {

// One cell that holds a value, as FreeXL gives it (numbers as the user
// reads them, dates as dates); rows and columns from 0.
struct FreeXlCell {
    int row = 0;
    int column = 0;
    QString text;
};

struct FreeXlSheet {
    QString name;
    // The sheet's stated size (rows and columns from its DIMENSIONS record).
    int rows = 0;
    int columns = 0;
    std::vector<FreeXlCell> cells;  // within the asked range, in no particular order
};

struct FreeXlWorkbook {
    enum Status { Read, Unreadable, Encrypted, NoSuchSheet };
    Status status = Unreadable;
    QStringList sheets;               // every sheet's name, in workbook order
    std::optional<FreeXlSheet> sheet;  // the sheet asked for, when it was read
};

// Reads a workbook with FreeXL: the names of its sheets and, when `sheet`
// is given, the cells of the sheet of that name (without regard to case)
// within `range`, formula results, yes/no and error cells as the workbook
// stream itself gives them (BiffCells.h). A workbook without a workbook
// stream (CompoundFile.h) is Unreadable; one that FreeXL cannot open but
// whose stream says it is encrypted is Encrypted. FreeXL and the stream
// readers trust what they read, and a damaged workbook can make them run
// past their buffers, round in circles or fill memory: every byte of the
// file is read in a child process of its own (ChildProcess.h), and a
// reader that crashes or hangs gives Unreadable.
FreeXlWorkbook ReadWithFreeXl(const QString& path, const QString& sheet = QString(),
                              const SheetRange& range = SheetRange());

}  // namespace platform::data
