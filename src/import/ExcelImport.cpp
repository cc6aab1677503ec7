#include "import/ExcelImport.h"

#include "import/ImportGlobals.h"
#include "import/ImportStops.h"
#include "import/QueryImport.h"
#include "import/RecordsetTable.h"
#include "import/frmImportShow.h"
#include "platform/data/ProviderTexts.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "state/Globals.h"

namespace import {

namespace data = platform::data;

namespace {

// The sheet and range the program reads, as the driver takes them.
const QString kSheetQuery = QStringLiteral("Select * from \"sheet1$A1:IV65536\"");

bool readSheet() {
    gRs.Close();
    gRs.Open(kSheetQuery, gXlsConn, data::adOpenStatic, data::adLockOptimistic);
    if (gRs.RecordCount() <= 0) {
        ClearDataGrid();
        platform::MsgBox(QStringLiteral("No Records to Import"), platform::vbCritical, QStringLiteral("Import"));
        return false;
    }
    platform::Load<frmImportShow>().Records().Assign(TableFromRecordset(gRs, {.keyedColumns = true}));
    gRs.Close();
    return true;
}

}  // namespace

bool ImportExcelSheet(const QString& path) {
    state::gDataFile = path;
    try {
        gXlsConn.Open(data::ExcelConnectionText(path));
        const bool read = OutOfMemoryAsFailure(readSheet);
        gXlsConn.Close();
        return read;
    } catch (...) {
        // One workbook that fails must not spoil the next import.
        gXlsConn.Close();
        throw;
    }
}

}  // namespace import
