#include "import/QueryImport.h"

#include "import/ImportGlobals.h"
#include "import/ImportStops.h"
#include "import/RecordsetTable.h"
#include "import/ServerLogins.h"
#include "import/frmImportShow.h"
#include "platform/data/ProviderTexts.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/VbError.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"


namespace import {

namespace data = platform::data;

namespace {

constexpr int kNoRecordsColumnWidth = 5000;  // twips

// The result in the record list, replacing what it held.
void showResult(data::Recordset& records) {
    state::RecordListModel& list = platform::Load<frmImportShow>().Records();
    if (records.RecordCount() == 0) {
        list.Clear();
        list.AddColumn(QStringLiteral("No Records to Import"), QString(), kNoRecordsColumnWidth);
        return;
    }
    list.Assign(TableFromRecordset(records, {.trimSubItems = true}));
}

// A failed query leaves the list as it was (a result comes whole or not
// at all), says so, and hands the query box back to the user.
void tellQueryFailure(const QString& message) {
    platform::MsgBox(message, platform::vbInformation, QStringLiteral("SQL Error"));
    if (platform::IsLoaded<frmImportShow>()) platform::Load<frmImportShow>().txtSql->setFocus();
}

// A cancelled query, or one past the memory budget, is told as such; while
// a project is reopened it ends the reopening.
bool tellStop(const platform::VbError& failure) {
    if (!IsImportStop(failure)) return false;
    if (state::gOpeningProject) throw failure;
    return TellImportStop(failure);
}

// Runs the query on a server through its own connection and recordset.
bool importServerQuery(const QString& connectionText, const QString& query, state::LoginPane pane, const QString& message) {
    try {
        OutOfMemoryAsFailure([&] {
            data::Connection connection;
            connection.Open(connectionText);
            data::Recordset records;
            records.Open(query, connection, data::adOpenStatic, data::adLockOptimistic);
            showResult(records);
        });
        return true;
    } catch (const platform::VbError& failure) {
        if (tellStop(failure)) return false;
        if (IsConnectionFailure(failure) && !state::gOpeningProject) {
            // The server went away, or took the login back, since the listing.
            ClearDataGrid();
            TellLoginFailure(pane, failure);
            ReturnToLoginPane(pane);
        } else {
            tellQueryFailure(message);
        }
        return false;
    }
}

}  // namespace

void ClearDataGrid() { platform::Load<frmImportShow>().Records().Clear(); }

bool ImportMdbQuery(const QString& query) {
    try {
        OutOfMemoryAsFailure([&] {
            data::Connection connection;
            connection.Open(gMdbHasPassword ? data::AccessConnectionText(state::gDataFile, gMdbPassword)
                                            : data::AccessConnectionText(state::gDataFile));
            gRs.Close();
            gRs.Open(query, connection, data::adOpenStatic, data::adLockOptimistic);
            showResult(gRs);
            gRs.Close();
        });
        // Only a query that came whole leaves its password in the store.
        if (gMdbHasPassword) {
            state::AppendSetting(state::keys::IsPassword, state::keys::Bool(true));
            state::AppendSetting(state::keys::Password, gMdbPassword);
        }
        return true;
    } catch (const platform::VbError& failure) {
        gRs.Close();
        if (!tellStop(failure)) tellQueryFailure(QStringLiteral("Please check your Query"));
        return false;
    }
}

bool ImportOracleQuery(const QString& query) {
    return importServerQuery(data::OracleQueryText(gOraService, gOraUser, gOraPassword), query,
                             state::LoginPane::Oracle, QStringLiteral("Please check your Query"));
}

bool ImportSqlServerQuery(const QString& query) {
    return importServerQuery(
        data::SqlServerConnectionText(gSqlServer, gSqlCatalog, gSqlUser, gSqlPassword),
        query, state::LoginPane::SqlServer, QStringLiteral("Please Check your Query"));
}

}  // namespace import
