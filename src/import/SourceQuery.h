#pragma once
#include "import/QueryImport.h"

#include <QString>

namespace import {

// Runs the user's reading query on the open database source (Access,
// Oracle or SQL Server, by the source flag) into the imported table. The
// routine of each source reports its own failure.
QueryOutcome RunSourceQuery(const QString& query);

}  // namespace import
