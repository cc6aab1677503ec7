#include "import/PaneCommands.h"

#include "import/ImportStops.h"
#include "import/ServerLogins.h"
#include "import/StepHost.h"
#include "import/TableLists.h"
#include "import/frmImportShow.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/VbError.h"
#include "shell/ConnectionPanes.h"
#include "shell/Globals.h"
#include "shell/Settings.h"
#include "shell/StoreKeys.h"

#include <QCoreApplication>
#include <functional>

namespace import {

namespace {

// What differs between the two panes.
struct LoginRoute {
    LoginPane pane;
    shell::Source source;
    const char* provider;
    std::function<ListOutcome()> listTables;
    std::function<void()> storeLogin;
};

void runLogin(const LoginRoute& route) {
    shell::SetStep(shell::Step::ImportShow);
    shell::SetSource(route.source);
    Host().DisableOpenMenus();
    Host().MaximiseMainWindow();
    Host().HideStartScreen();
    Host().ShowLoginPleaseWait();
    QCoreApplication::processEvents();  // the please-wait window is drawn
    try {
        if (route.listTables() == ListOutcome::Stopped) return;
        platform::Load<frmImportShow>().ShowForSource();
        shell::StoreProvider(QString::fromLatin1(route.provider));
        route.storeLogin();
        Host().HidePleaseWait();
    } catch (const platform::VbError& failure) {
        if (!TellImportStop(failure)) TellLoginFailure(route.pane, failure);
        ReturnToLoginPane(route.pane);
    }
}

}  // namespace

void OracleOkCommand(const shell::OraclePane& pane) {
    const QString service = pane.txtService->text(), user = pane.txtUser->text(), password = pane.txtPass->text();
    if (!TestOracleConnection(service, user, password)) return;
    runLogin({LoginPane::Oracle, shell::Source::Oracle, shell::keys::ProviderOracle,
              [&] { return OpenOracleTables(service, user, password); },
              [&] { shell::StoreOracleLogin(service, user, password); }});
}

void SqlServerOkCommand(const shell::SqlServerPane& pane) {
    const QString server = pane.txtServer->text(), catalog = pane.txtCatalog->text(),
                  user = pane.txtSqlUser->text(), password = pane.txtSqlPass->text();
    if (!TestSqlServerConnection(server, catalog, user, password)) return;
    runLogin({LoginPane::SqlServer, shell::Source::SqlServer, shell::keys::ProviderSqlServer,
              [&] { return OpenSqlServerTables(server, catalog, user, password); },
              [&] { shell::StoreSqlServerLogin(server, catalog, user, password); }});
}

}  // namespace import
