#pragma once
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QString>

// The importers' own state for the whole run: the data-access objects they
// share, the delimited file and the logins they use.
namespace import {

// The connection of the last Access table listing.
inline platform::data::Connection gConn;
// The Excel workbook's connection, opened by every Excel import and closed
// again before it ends, whatever happens.
inline platform::data::Connection gXlsConn;
// The recordset of the last Access query or Excel import.
inline platform::data::Recordset gRs;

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
