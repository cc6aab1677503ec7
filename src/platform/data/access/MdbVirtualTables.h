#pragma once
#include <sqlite3.h>

namespace platform::data {

class MdbDatabase;

// Makes every user table of the Access file a table of the SQLite database
// (virtual tables named as in the file, reading their rows from libmdb), so
// queries run on SQLite's engine with Jet's [bracketed names]. The tables
// cannot be written. A failure to read a table is reported as the query's error.
void AttachMdbTables(sqlite3* db, MdbDatabase& database);

}  // namespace platform::data
