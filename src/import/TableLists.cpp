#include "import/TableLists.h"

#include "import/CsvImport.h"
#include "import/DatabaseCommands.h"
#include "import/ImportGlobals.h"
#include "import/ImportStops.h"
#include "import/QueryImport.h"
#include "import/ServerLogins.h"
#include "import/TableTree.h"
#include "import/frmImportShow.h"
#include "import/frmPass.h"
#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/ProviderTexts.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"

namespace import {

namespace data = platform::data;

namespace {

QTreeWidget& preparedTree() {
    QTreeWidget& tree = *platform::Load<frmImportShow>().TView;
    PrepareTableTree(tree);
    return tree;
}

// One node per listed name, numbered over the listed names only; then the
// root opened and the record list emptied.
void fillTree(QTreeWidget& tree, data::Recordset& list, const data::Field& nameField,
              bool (*listed)(const QString&)) {
    int number = 1;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext()) {
        const QString name = nameField.Value().ToText();
        if (listed(name)) AddTableNode(tree, name, number++);
    }
    list.Close();
    ExpandRoot(tree);
    ClearDataGrid();
}

bool isListedAccessName(const QString& name) { return !IsAccessSystemTable(name) && !FilterSysName(name).isEmpty(); }
bool anyName(const QString&) { return true; }

// The database listed no table: the user may still go on with a query of
// their own, or the import ends here.
ListOutcome askToGoOn(data::Connection& connection) {
    platform::MsgBox(QStringLiteral("Couldn't list the table(s)!!!"), platform::vbInformation,
                     QStringLiteral("Database Table(s) Information"));
    if (platform::MsgBox(QStringLiteral("Do you want to Continue with SQL Query"),
                         platform::vbYesNo + platform::vbExclamation, QStringLiteral("Continue")) == platform::vbYes)
        return ListOutcome::QueryOnly;
    platform::Unload<frmImportShow>();
    state::Host().Close(state::StepWindow::PleaseWait);
    state::Host().ReturnToStartScreen();
    state::Host().RestoreMainWindow();
    connection.Close();
    return ListOutcome::Stopped;
}

ListOutcome listAccessTables(data::Connection& file) {
    data::Recordset list = file.OpenSchema(data::adSchemaTables);
    QTreeWidget& tree = preparedTree();
    if (list.RecordCount() < 1) return askToGoOn(file);
    fillTree(tree, list, list.Fields()[QStringLiteral("TABLE_NAME")], isListedAccessName);
    return ListOutcome::Listed;
}

// The server's tables: from its own catalogue where the connection reads
// it (PostgreSQL: the tables and views the login can read), else by the
// server's listing query.
ListOutcome listServerTables(const QString& connectionText, const QString& listQuery) {
    data::Connection connection;
    connection.SetConnectionString(connectionText);
    connection.SetCursorLocation(data::adUseClient);
    connection.Open();
    state::Host().Hide(state::StepWindow::StartScreen);
    QTreeWidget& tree = preparedTree();
    data::Recordset list;
    const bool fromCatalogue = connection.ListsTables();
    if (fromCatalogue)
        list = connection.OpenSchema(data::adSchemaTables);
    else
        list.Open(listQuery, connection, data::adOpenKeyset, data::adLockOptimistic);
    if (list.RecordCount() < 1) return askToGoOn(connection);
    fillTree(tree, list, fromCatalogue ? list.Fields()[QStringLiteral("TABLE_NAME")] : list.Fields()[0], anyName);
    return ListOutcome::Listed;
}

// A password open that failed. While a template is replayed the import is
// abandoned; otherwise a wrong password brings the prompt back with its
// warning, and a file that cannot be read ends the import as the Access
// command's own failures do.
void tellPasswordOpenFailure(const platform::VbError& failure, ImportRun run) {
    const bool replay = run == ImportRun::TemplateReplay;
    const bool wrongPassword = failure.Number() == data::kErrAuthentication;
    if (TellImportStop(failure)) {
        // Back where the user was: the reopened project's start screen, or the prompt.
        if (replay) {
            AbortTemplateImport();
            state::Host().Close(state::StepWindow::PleaseWait);
        } else {
            state::Host().Close(state::StepWindow::PleaseWait);
            ShowPasswordPrompt();
        }
    } else if (replay) {
        if (wrongPassword)
            platform::MsgBox(QStringLiteral("Wrong Password, Cant' Import!"), platform::vbCritical,
                             QStringLiteral("Import Error"));
        else
            platform::MsgBox(QStringLiteral("Error occured Reading MDB File ") + state::gDataFile,
                             platform::vbInformation, QStringLiteral("Import Error"));
        AbortTemplateImport();
        state::Host().Close(state::StepWindow::PleaseWait);
    } else if (wrongPassword) {
        gRetryPassword = true;
        platform::MsgBox(QStringLiteral("Wrong Password!"), platform::vbCritical, QStringLiteral("Warning"));
        ShowPasswordPrompt();
    } else {
        AbandonFileImport(FileSource::Access);
    }
}

}  // namespace

ListOutcome OpenMdbTables(const QString& path) {
    state::Host().Hide(state::StepWindow::StartScreen);
    state::gDataFile = path;
    data::Connection file;
    file.Open(data::AccessConnectionText(path));
    // The file has no database password: its queries send none.
    gMdbHasPassword = false;
    gMdbPassword.clear();
    const ListOutcome outcome = listAccessTables(file);
    if (outcome != ListOutcome::Stopped) state::AppendSetting(state::keys::IsPassword, state::keys::Bool(false));
    return outcome;
}

ListOutcome OpenMdbTablesWithPassword(const QString& path, const QString& password, ImportRun run) {
    try {
        platform::Load<frmImportShow>();
        state::gDataFile = path;
        data::Connection file;
        file.Open(data::AccessConnectionText(path, password));
        // The password that opened the file is the one its queries send
        // (a replayed template brings it without the prompt).
        gMdbHasPassword = true;
        gMdbPassword = password;
        const ListOutcome outcome = listAccessTables(file);
        if (outcome == ListOutcome::Stopped) return outcome;
        state::Host().Close(state::StepWindow::StartScreen);
        platform::Load<frmImportShow>().ShowForSource();
        return outcome;
    } catch (const platform::VbError& failure) {
        tellPasswordOpenFailure(failure, run);
        return ListOutcome::Stopped;
    } catch (const std::bad_alloc&) {
        tellPasswordOpenFailure(platform::OutOfMemoryError(), run);
        return ListOutcome::Stopped;
    }
}

ListOutcome OpenOracleTables(const QString& service, const QString& user, const QString& password) {
    KeepOracleLogin(service, user, password);
    return listServerTables(data::OracleLoginText(service, user, password),
                            QStringLiteral("select TABLE_NAME from user_tables"));
}

ListOutcome OpenSqlServerTables(const QString& server, const QString& catalog, const QString& user,
                                const QString& password) {
    KeepSqlServerLogin(server, catalog, user, password);
    return listServerTables(data::SqlServerConnectionText(server, catalog, user, password),
                            QStringLiteral("select name from sysobjects where type='U'"));
}

}  // namespace import
