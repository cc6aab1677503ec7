/*
 * Empties the file and login strings, passwords included, and lowers both password flags, so no
 * earlier login carries over.
 */
#include "import/ImportGlobals.h"

namespace import {

void ClearImportState() {
    gCsvFile.clear();
    gMdbPassword.clear();
    gMdbFileForPassword.clear();
    gMdbHasPassword = gRetryPassword = false;
    for (QString* text : {&gOraService, &gOraUser, &gOraPassword, &gSqlServer, &gSqlCatalog, &gSqlUser, &gSqlPassword})
        text->clear();
}

}  // namespace import
