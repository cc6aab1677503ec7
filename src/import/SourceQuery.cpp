#include "import/SourceQuery.h"

#include "import/QueryImport.h"
#include "shell/Globals.h"

namespace import {

bool RunSourceQuery(const QString& query) {
    if (shell::gSrcMdb) return ImportMdbQuery(query);
    if (shell::gSrcOracle) return ImportOracleQuery(query);
    if (shell::gSrcSqlServer) return ImportSqlServerQuery(query);
    return false;
}

}  // namespace import
