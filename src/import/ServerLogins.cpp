/*
 * Tries out database logins and turns failures into message boxes, sorted by error number into
 * general failure, refused authentication and everything else. Each test stores the login in
 * globals, opens and closes a connection, and reports success as a bool. The two servers differ in
 * what is shown: an Oracle failure gets one box, while a SQL Server failure of a recognised kind
 * gets a box for the kind and then the description.
 */
#include "import/ServerLogins.h"

#include "import/ImportGlobals.h"
#include "import/frmImportShow.h"
#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/ProviderTexts.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "state/Globals.h"
#include "state/StepHost.h"

namespace import {

namespace data = platform::data;

namespace {

void tellRefusedLogin() {
    platform::MsgBox(QStringLiteral("Invalid Username/Password"), platform::vbCritical,
                     QStringLiteral("Username/Password Error"));
}

// The SQL Server messages of the two kinds the program tells apart.
void tellSqlServerKind(const platform::VbError& failure) {
    // Other numbers show nothing here; both callers go on to show the description themselves.
    if (failure.Number() == data::kErrGeneralFailure)
        platform::MsgBox(QStringLiteral("Incorrect Parameters/Service Error"), platform::vbCritical,
                         QStringLiteral("Connection Timeout!"));
    else if (failure.Number() == data::kErrAuthentication)
        tellRefusedLogin();
}

}  // namespace

bool IsConnectionFailure(const platform::VbError& failure) {
    return failure.Number() == data::kErrGeneralFailure || failure.Number() == data::kErrAuthentication;
}

void TellOracleFailure(const platform::VbError& failure) {
    if (failure.Number() == data::kErrGeneralFailure)
        platform::MsgBox(QStringLiteral("Incorrect Paramters/Service Error"), platform::vbCritical,
                         QStringLiteral("Connection Timedout!"));
    else if (failure.Number() == data::kErrAuthentication)
        tellRefusedLogin();
    else
        platform::MsgBox(failure.Description());
}

void TellSqlServerFailure(const platform::VbError& failure) {
    tellSqlServerKind(failure);
    platform::MsgBox(failure.Description());
}

// Any pane other than Oracle gets the SQL Server wording.
void TellLoginFailure(state::LoginPane pane, const platform::VbError& failure) {
    if (pane == state::LoginPane::Oracle)
        TellOracleFailure(failure);
    else
        TellSqlServerFailure(failure);
}

// The login pane is shown last, once the start screen is back and the import and wait windows are
// dealt with.
void ReturnToLoginPane(state::LoginPane pane) {
    state::Host().ReturnToStartScreen();
    platform::Unload<frmImportShow>();
    state::Host().Close(state::StepWindow::PleaseWait);
    state::Host().ShowLoginPane(pane);
}

void KeepOracleLogin(const QString& service, const QString& user, const QString& password) {
    gOraService = service;
    gOraUser = user;
    gOraPassword = password;
}

void KeepSqlServerLogin(const QString& server, const QString& catalog, const QString& user, const QString& password) {
    gSqlServer = server;
    gSqlCatalog = catalog;
    gSqlUser = user;
    gSqlPassword = password;
}

bool TestOracleConnection(const QString& service, const QString& user, const QString& password) {
    // Kept before the attempt, so the globals hold these values even when the login fails.
    KeepOracleLogin(service, user, password);
    try {
        data::Connection connection;
        connection.SetConnectionString(data::OracleLoginText(service, user, password));
        connection.SetCursorLocation(data::adUseClient);
        connection.Open();
        // Still inside the try, so a VbError raised while closing also counts as a failed test.
        connection.Close();
        return true;
    } catch (const platform::VbError& failure) {
        TellOracleFailure(failure);
        return false;
    }
}

// Repeats the two steps of TellSqlServerFailure instead of calling it, because the return to the
// login pane has to come between them.
bool TestSqlServerConnection(const QString& server, const QString& catalog, const QString& user,
                             const QString& password) {
    KeepSqlServerLogin(server, catalog, user, password);
    try {
        data::Connection connection;
        connection.Open(data::SqlServerConnectionText(server, catalog, user, password));
        connection.Close();
        return true;
    } catch (const platform::VbError& failure) {
        // The start screen is set back before the description is shown.
        tellSqlServerKind(failure);
        // Only the two recognised kinds send the user back to the pane; after any other error the
        // windows stay as they are.
        if (IsConnectionFailure(failure)) ReturnToLoginPane(state::LoginPane::SqlServer);
        platform::MsgBox(failure.Description());
        return false;
    }
}

}  // namespace import
