/*
 * Carries a login from the start screen's OK to the table list. Each command tests its login, then
 * packs what is particular to its server into a LoginRoute, and runLogin takes both through the
 * same steps. Failures thrown while listing, showing or storing meet in one handler that leads
 * back to the pane.
 */
#include "import/PaneCommands.h"

#include "import/ImportStops.h"
#include "import/ServerLogins.h"
#include "import/TableLists.h"
#include "import/frmImportShow.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/VbError.h"
#include "state/Globals.h"
#include "state/MenuLists.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"

#include <QCoreApplication>
#include <functional>

namespace import {

namespace {

// What differs between the two panes.
struct LoginRoute {
    state::LoginPane pane;
    state::Source source;
    const char* provider;
    // Both callbacks capture the command's arguments by reference, which holds because runLogin
    // calls them before the command returns and keeps no copy.
    std::function<ListOutcome()> listTables;
    std::function<void()> storeLogin;
};

void runLogin(const LoginRoute& route) {
    state::SetStep(state::Step::ImportShow);
    state::SetSource(route.source);
    state::Host().ApplyMenuList(state::menulists::SourceCommands);
    state::Host().MaximiseMainWindow();
    state::Host().Hide(state::StepWindow::StartScreen);
    state::Host().ShowLoginPleaseWait();
    QCoreApplication::processEvents();  // the please-wait window is drawn
    try {
        // A stopped listing leaves before the data view is shown, so no provider or login is
        // recorded for it.
        if (route.listTables() == ListOutcome::Stopped) return;
        platform::Load<frmImportShow>().ShowForSource();
        // The connection is recorded only once the tables are listed and shown, so a failure in
        // either step adds nothing to the store.
        state::StoreProvider(QString::fromLatin1(route.provider));
        route.storeLogin();
        state::Host().Hide(state::StepWindow::PleaseWait);
    } catch (const platform::VbError& failure) {
        // TellImportStop returns false for a failure that is not an import stop, which is then
        // told as a login failure. The pane comes back in both cases.
        if (!TellImportStop(failure)) TellLoginFailure(route.pane, failure);
        ReturnToLoginPane(route.pane);
    }
}

}  // namespace

void OracleOkCommand(const QString& service, const QString& user, const QString& password) {
    if (!TestOracleConnection(service, user, password)) return;
    runLogin({state::LoginPane::Oracle, state::Source::Oracle, state::keys::ProviderOracle,
              [&] { return OpenOracleTables(service, user, password); },
              [&] { state::StoreOracleLogin(service, user, password); }});
}

void SqlServerOkCommand(const QString& server, const QString& catalog, const QString& user, const QString& password) {
    if (!TestSqlServerConnection(server, catalog, user, password)) return;
    runLogin({state::LoginPane::SqlServer, state::Source::SqlServer, state::keys::ProviderSqlServer,
              [&] { return OpenSqlServerTables(server, catalog, user, password); },
              [&] { state::StoreSqlServerLogin(server, catalog, user, password); }});
}

}  // namespace import
