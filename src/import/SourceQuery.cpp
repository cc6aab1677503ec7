/*
 * Hands a query to the import of the first source flag found set; with none set, nothing runs and
 * the outcome is Stopped.
 */
#include "import/SourceQuery.h"

#include "state/Globals.h"

namespace import {

QueryOutcome RunSourceQuery(const QString& query) {
    if (state::gSrcMdb) return ImportMdbQuery(query, ImportRun::Interactive);
    if (state::gSrcOracle) return ImportOracleQuery(query, ImportRun::Interactive);
    if (state::gSrcSqlServer) return ImportSqlServerQuery(query, ImportRun::Interactive);
    return QueryOutcome::Stopped;
}

}  // namespace import
