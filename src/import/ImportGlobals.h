#pragma once
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

// The data-access objects the importers share for the whole run (the
// logins and paths they use are shell globals: shell/Globals.h).
namespace import {

// The connection of the last Access table listing.
inline platform::data::Connection gConn;
// The Excel workbook's connection, opened by every Excel import and closed
// again before it ends, whatever happens.
inline platform::data::Connection gXlsConn;
// The recordset of the last Access query or Excel import.
inline platform::data::Recordset gRs;

}  // namespace import
