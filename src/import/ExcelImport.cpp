/*
 * Connects to the workbook as a database, runs one fixed query over it and turns the recordset
 * into the record list's table.
 */
#include "import/ExcelImport.h"

#include "import/ImportStops.h"
#include "import/RecordsetTable.h"
#include "platform/data/Connection.h"
#include "platform/data/ProviderTexts.h"
#include "platform/dialogs/DialogService.h"
#include "state/Globals.h"

namespace import {

namespace data = platform::data;

namespace {

// The sheet and range the program reads, as the driver takes them.
const QString kSheetQuery = QStringLiteral("Select * from \"sheet1$A1:IV65536\"");

state::RecordTable readSheet(data::Connection& workbook) {
    data::Recordset records;
    records.Open(kSheetQuery, workbook, data::adOpenStatic, data::adLockOptimistic);
    // An empty result is no failure: after the message the function returns normally, so callers
    // go on as after a successful read.
    if (records.RecordCount() <= 0) {
        platform::MsgBox(QStringLiteral("No Records to Import"), platform::vbCritical, QStringLiteral("Import"));
        return {};
    }
    return TableFromRecordset(records, {.keyedColumns = true});
}

}  // namespace

state::RecordTable ImportExcelSheet(const QString& path) {
    state::gDataFile = path;
    data::Connection workbook;
    workbook.Open(data::ExcelConnectionText(path));
    // The lambda borrows the connection, which has to outlive the read; a bad_alloc inside comes
    // out as platform::OutOfMemoryError.
    return OutOfMemoryAsFailure([&] { return readSheet(workbook); });
}

}  // namespace import
