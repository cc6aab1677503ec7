#pragma once
#include <QString>

// Reading queries on the open database source into the data view's record
// list. Each routine opens a connection of its own from the login the
// table listing left (import/ImportGlobals.h), replaces the whole list
// with the result and tells its own failures: "Please check your Query"
// ("Please Check your Query" for SQL Server) titled "SQL Error", after
// which the list is as it was and the query box has the focus. A query
// the user cancelled, or one past the memory budget (ImportStops.h),
// leaves the list as it was too; while a project is reopened it is thrown
// to the template applier. True when the rows came.
//
// An empty result leaves one column "No Records to Import" and no rows.
namespace import {

// Access (gDataFile). With a database password (gMdbHasPassword) the
// connection uses gMdbPassword, and once the rows have come "IsPassword" =
// "True" and "Password" = the password are appended to the store.
bool ImportMdbQuery(const QString& query);
// Oracle and SQL Server. When the server cannot be reached or refuses the
// login (outside a template replay), the failure is told as the pane's
// login test tells it and the start screen comes back with that pane.
bool ImportOracleQuery(const QString& query);
bool ImportSqlServerQuery(const QString& query);

// Empties the record list: every row, then every column header.
void ClearDataGrid();

}  // namespace import
