#include "import/SourceQuery.h"

#include "import/QueryImport.h"
#include "state/Globals.h"

namespace import {

bool RunSourceQuery(const QString& query) {
    if (state::gSrcMdb) return ImportMdbQuery(query);
    if (state::gSrcOracle) return ImportOracleQuery(query);
    if (state::gSrcSqlServer) return ImportSqlServerQuery(query);
    return false;
}

}  // namespace import
