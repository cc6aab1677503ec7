#pragma once
#include <QString>

namespace import {

// Runs a reading query on the open database source (Access, Oracle or SQL
// Server, by the source flag) into the data view's record list. The
// routine of each source reports its own failure; true when the rows came.
bool RunSourceQuery(const QString& query);

}  // namespace import
