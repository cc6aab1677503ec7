#pragma once
#include <QString>

// The importers' own state for the whole run: the delimited file and the
// logins they use. Connections and recordsets are each import's own.
namespace import {

inline QString gCsvFile;  // delimited text file

// Logins (the connections themselves live with the data sources).
inline QString gMdbPassword;
inline QString gMdbFileForPassword;
inline bool gMdbHasPassword = false;
inline bool gRetryPassword = false;
inline QString gOraService, gOraUser, gOraPassword;
inline QString gSqlServer, gSqlCatalog, gSqlUser, gSqlPassword;

// The file and login variables above as at program start.
void ClearImportState();

}  // namespace import
