#pragma once
#include "import/ImportRun.h"

#include <QString>

// The table listings of the database sources: each connects, fills the
// data view's table tree (creating the data view when it is not there)
// and empties its record list. They tell their callers how it ended.
namespace import {

enum class ListOutcome {
    // The tables are in the tree.
    Listed,
    // The database listed no table and the user chose to go on with a
    // query of their own: the tree holds its root alone.
    QueryOnly,
    // The import is over: the lister has already gone back to the start
    // screen, or handed over to the password prompt. The caller stops.
    Stopped,
};

// An Access file without a database password: hides the start screen,
// lists the tables on a connection of its own and, once they are listed,
// appends "IsPassword" = "False". Every failure, a file that needs a password
// among them (kErrAuthentication), goes to the caller. System tables and
// names holding "Sys" are not listed.
ListOutcome OpenMdbTables(const QString& path);

// An Access file with its database password: lists as above, then shows
// the data view over the main window; later queries use that password.
// Handles its own failures: a wrong password is told ("Wrong Password!")
// and the prompt asks again; while a template is replayed the import is
// abandoned. A cancelled read, or one past the memory budget, goes back to
// the prompt (to the start screen while a template is replayed). Any
// failure gives Stopped.
ListOutcome OpenMdbTablesWithPassword(const QString& path, const QString& password, ImportRun run);

// The server's tables, on a connection of the lister's own: from the
// server's own catalogue where the connection reads it (PostgreSQL: the
// tables and views the login can read), else by the program's listing
// queries (Oracle's user_tables, SQL Server's sysobjects). The login is
// kept in the login globals first. Every failure goes to the caller.
ListOutcome OpenOracleTables(const QString& service, const QString& user, const QString& password);
ListOutcome OpenSqlServerTables(const QString& server, const QString& catalog, const QString& user,
                                const QString& password);

}  // namespace import
