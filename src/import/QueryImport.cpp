#include "import/QueryImport.h"

#include "import/ImportGlobals.h"
#include "import/ImportStops.h"
#include "import/RecordsetTable.h"
#include "import/ServerLogins.h"
#include "platform/data/Connection.h"
#include "platform/data/ProviderTexts.h"
#include "platform/dialogs/DialogService.h"
#include "platform/runtime/VbError.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"

namespace import {

namespace data = platform::data;

namespace {

constexpr int kNoRecordsColumnWidth = 5000;  // twips

// The query's result on a connection of its own, as the record list's
// table.
state::RecordTable queryTable(const QString& connectionText, const QString& query) {
    data::Connection connection;
    connection.Open(connectionText);
    data::Recordset records;
    records.Open(query, connection, data::adOpenStatic, data::adLockOptimistic);
    if (records.RecordCount() == 0) {
        state::RecordTable none;
        none.AddColumn({QStringLiteral("No Records to Import"), QString(), kNoRecordsColumnWidth});
        return none;
    }
    return TableFromRecordset(records, {.trimSubItems = true});
}

// The result, whole, in place of the imported table; a result that does
// not fit in memory fails as the query does.
void importQuery(const QString& connectionText, const QString& query) {
    OutOfMemoryAsFailure([&] { state::Host().ShowImportedTable(queryTable(connectionText, query)); });
}

// A failed query leaves the table as it was (a result comes whole or not
// at all) and says so.
QueryOutcome tellQueryFailure(const QString& message) {
    platform::MsgBox(message, platform::vbInformation, QStringLiteral("SQL Error"));
    return QueryOutcome::Refused;
}

// A cancelled query, or one past the memory budget, is told as such; while
// a template is replayed it ends the replay.
bool tellStop(const platform::VbError& failure, ImportRun run) {
    if (!IsImportStop(failure)) return false;
    if (run == ImportRun::TemplateReplay) throw failure;
    return TellImportStop(failure);
}

// Runs the query on a server.
QueryOutcome importServerQuery(const QString& connectionText, const QString& query, ImportRun run,
                               state::LoginPane pane, const QString& message) {
    try {
        importQuery(connectionText, query);
        return QueryOutcome::Imported;
    } catch (const platform::VbError& failure) {
        if (tellStop(failure, run)) return QueryOutcome::Stopped;
        if (IsConnectionFailure(failure) && run == ImportRun::Interactive) {
            // The server went away, or took the login back, since the listing.
            ClearDataGrid();
            TellLoginFailure(pane, failure);
            ReturnToLoginPane(pane);
            return QueryOutcome::Stopped;
        }
        return tellQueryFailure(message);
    }
}

}  // namespace

void ClearDataGrid() { state::Host().ShowImportedTable(state::RecordTable()); }

QueryOutcome ImportMdbQuery(const QString& query, ImportRun run) {
    try {
        importQuery(gMdbHasPassword ? data::AccessConnectionText(state::gDataFile, gMdbPassword)
                                    : data::AccessConnectionText(state::gDataFile),
                    query);
        // Only a query that came whole leaves its password in the store.
        if (gMdbHasPassword) {
            state::AppendSetting(state::keys::IsPassword, state::keys::Bool(true));
            state::AppendSetting(state::keys::Password, gMdbPassword);
        }
        return QueryOutcome::Imported;
    } catch (const platform::VbError& failure) {
        if (tellStop(failure, run)) return QueryOutcome::Stopped;
        return tellQueryFailure(QStringLiteral("Please check your Query"));
    }
}

QueryOutcome ImportOracleQuery(const QString& query, ImportRun run) {
    return importServerQuery(data::OracleQueryText(gOraService, gOraUser, gOraPassword), query, run,
                             state::LoginPane::Oracle, QStringLiteral("Please check your Query"));
}

QueryOutcome ImportSqlServerQuery(const QString& query, ImportRun run) {
    return importServerQuery(data::SqlServerConnectionText(gSqlServer, gSqlCatalog, gSqlUser, gSqlPassword), query,
                             run, state::LoginPane::SqlServer, QStringLiteral("Please Check your Query"));
}

}  // namespace import
