// The template applier's first half: the data source read again, as the
// template names it.
#include "graph/TemplateSteps.h"
#include "import/CsvImport.h"
#include "import/ExcelImport.h"
#include "import/QueryGuard.h"
#include "import/QueryImport.h"
#include "import/TableLists.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/WaitingWork.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"

#include <QCoreApplication>

namespace graph::replay {

namespace keys = state::keys;
using import::ImportRun;
using import::ListOutcome;

namespace {

// The stored query on the open source, run as a replay's: its failures are
// the replay's to tell.
template <import::QueryOutcome (*ImportQuery)(const QString&, ImportRun)>
void replayQuery(const QString& query) {
    ImportQuery(query, ImportRun::TemplateReplay);
}

// A table list, then the stored query into the record list. The query
// import tells its own failures and the replay goes on. A stored query
// passes the data view's guard before the source is opened at all.
template <typename ListTables, typename ImportQuery>
Reimport listThenQuery(ListTables listTables, ImportQuery importQuery, const QString& query) {
    QString refusal;
    platform::WaitFor([&] { refusal = import::QueryRefusal(query); });  // a long text: the windows still drawn
    if (!refusal.isEmpty()) throw ReplayFailure(refusal);
    if (listTables() == ListOutcome::Stopped) return Reimport::Stopped;
    HideDataView();
    importQuery(query);
    HideDataView();
    return Reimport::Done;
}

// Access and Excel, chosen by the file's tail (case counts: "MDB" is not
// read again).
Reimport reimportFile(ReplayState& state, const QString& file, const QString& query) {
    if (state.tail == QLatin1String("mdb")) {
        const QString isPassword = Stored(keys::IsPassword);
        if (isPassword == QLatin1String(keys::True)) {
            // The opener hands the stored password on to the query import.
            const QString password = Stored(keys::Password);
            state.imported = true;
            ShowReplayProgress();
            return listThenQuery(
                [&] { return import::OpenMdbTablesWithPassword(file, password, ImportRun::TemplateReplay); },
                replayQuery<import::ImportMdbQuery>, query);
        }
        if (isPassword == QLatin1String(keys::False)) {
            state.armed = state.imported = true;
            ShowReplayProgress();
            return listThenQuery([&] { return import::OpenMdbTables(file); }, replayQuery<import::ImportMdbQuery>,
                                 query);
        }
    } else if (state.tail == QLatin1String("xls")) {
        state.armed = state.imported = true;
        ShowReplayProgress();
        state::Host().ShowImportedTable(import::ImportExcelSheet(file));
        HideDataView();
    }
    return Reimport::Done;
}

// The delimited-text sources: a CSV file with its stored delimiter, a typed
// grid from the comma-separated file it was saved as.
Reimport reimportText(ReplayState& state, const QString& file, const QString& delimiter) {
    state.imported = true;
    ShowReplayProgress();
    if (import::ImportCsvFile(file, delimiter, ImportRun::TemplateReplay) != import::CsvReadStatus::Ok) {
        import::AbortTemplateImport();
        return Reimport::Stopped;
    }
    HideDataView();
    return Reimport::Done;
}

Reimport reimportByProvider(ReplayState& state, const QString& file, const QString& query) {
    const QString& provider = state.provider;
    if (provider == QLatin1String(keys::ProviderCsv)) return reimportText(state, file, Stored(keys::Delimiter));
    if (provider == QLatin1String(keys::ProviderManual)) return reimportText(state, file, QStringLiteral(","));
    if (provider == QLatin1String(keys::ProviderOracle)) {
        const QString service = Stored(keys::OraService), user = Stored(keys::OraUser),
                      password = Stored(keys::OraPass);
        state.armed = state.imported = true;
        ShowReplayProgress();
        HideDataView();
        return listThenQuery([&] { return import::OpenOracleTables(service, user, password); },
                             replayQuery<import::ImportOracleQuery>, query);
    }
    if (provider == QLatin1String(keys::ProviderSqlServer)) {
        const QString server = Stored(keys::Server), catalog = Stored(keys::Catalog), user = Stored(keys::SQLUser),
                      password = Stored(keys::SQLPass);
        state.armed = state.imported = true;
        ShowReplayProgress();
        return listThenQuery([&] { return import::OpenSqlServerTables(server, catalog, user, password); },
                             replayQuery<import::ImportSqlServerQuery>, query);
    }
    return Reimport::Done;
}

}  // namespace

void HideDataView() {
    state::Host().Hide(state::StepWindow::DataView);
}

void ShowReplayProgress() {
    state::Host().MaximiseMainWindow();
    state::Host().ShowPleaseWait(QStringLiteral("Importing Settings Please Wait....."));
    QCoreApplication::processEvents();
}

Reimport ReimportData(ReplayState& state) {
    state::Host().Hide(state::StepWindow::StartScreen);
    const QString file = Stored(keys::Filename);
    state.tail = file.right(3);
    const QString query = Stored(keys::SQL);
    if (reimportFile(state, file, query) == Reimport::Stopped) return Reimport::Stopped;
    state.provider = Stored(keys::Provider);
    if (state.provider.isEmpty()) return Reimport::Done;
    return reimportByProvider(state, file, query);
}

}  // namespace graph::replay
