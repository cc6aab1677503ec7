#pragma once
#include "state/StepHost.h"

#include <QString>

namespace platform {
class VbError;
}

// The login tests of the Oracle and SQL Server panes, and how a failure of
// either server is told to the user. The logins given are kept in the
// shell's login globals (gOra..., gSql...) even when they fail.
namespace import {

// The login kept for the queries that follow.
void KeepOracleLogin(const QString& service, const QString& user, const QString& password);
void KeepSqlServerLogin(const QString& server, const QString& catalog, const QString& user, const QString& password);

// Opens and closes a connection with the login; true when it worked. A
// failure is told (TellOracleFailure) and gives false; the pane stays up.
bool TestOracleConnection(const QString& service, const QString& user, const QString& password);
// The same for SQL Server (TellSqlServerFailure); a server that cannot be
// reached or a refused login also takes the start screen back to its SQL
// Server pane (ReturnToLoginPane).
bool TestSqlServerConnection(const QString& server, const QString& catalog, const QString& user,
                             const QString& password);

// A server or service that cannot be reached, or a refused login.
bool IsConnectionFailure(const platform::VbError& failure);

// "Incorrect Paramters/Service Error" for a server or service that cannot
// be reached, "Invalid Username/Password" for a refused login, and the
// failure's own description for any other failure.
void TellOracleFailure(const platform::VbError& failure);
// "Incorrect Parameters/Service Error" or "Invalid Username/Password" by
// the same kinds, then the failure's own description whatever it is.
void TellSqlServerFailure(const platform::VbError& failure);
// Tells the failure as the pane's test does.
void TellLoginFailure(state::LoginPane pane, const platform::VbError& failure);

// Back to the start screen showing the pane: the data view and the
// please-wait window closed, the store emptied.
void ReturnToLoginPane(state::LoginPane pane);

}  // namespace import
