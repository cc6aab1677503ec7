#pragma once
#include "import/ImportRun.h"

#include <QString>

// Reading queries on the open database source into the project's imported
// table. Each routine opens a connection and a recordset of its own from
// the login the table listing left (import/ImportGlobals.h), hands the
// whole result to the step host (in place of the table it held) and tells
// its own failures: "Please check your Query" ("Please Check your Query"
// for SQL Server) titled "SQL Error", after which the table is as it was.
// A query the user cancelled, or one past the memory budget
// (ImportStops.h), leaves the table as it was too; while a template is
// replayed it is thrown to the template applier.
//
// An empty result leaves one column "No Records to Import" and no rows.
namespace import {

// How a query ended.
enum class QueryOutcome {
    Imported,  // the rows came
    Refused,   // the source refused the query: the query box is the user's again
    Stopped,   // cancelled, past the memory budget, or the server lost
};

// Access (gDataFile). With a database password (gMdbHasPassword) the
// connection uses gMdbPassword, and once the rows have come "IsPassword" =
// "True" and "Password" = the password are appended to the store.
QueryOutcome ImportMdbQuery(const QString& query, ImportRun run);
// Oracle and SQL Server. When the server cannot be reached or refuses the
// login (outside a template replay), the failure is told as the pane's
// login test tells it and the start screen comes back with that pane.
QueryOutcome ImportOracleQuery(const QString& query, ImportRun run);
QueryOutcome ImportSqlServerQuery(const QString& query, ImportRun run);

// Empties the imported table: every row, then every column header.
void ClearDataGrid();

}  // namespace import
