#include "import/SourceQuery.h"

namespace import {

// No database source can be opened yet: the query readers come with the
// data-access layer.
bool RunSourceQuery(const QString&) { return false; }

}  // namespace import
