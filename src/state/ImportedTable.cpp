/*
 * Holds the one imported table, built on first use, and empties it on request.
 */
#include "state/ImportedTable.h"

namespace state {

RecordListModel& ImportedTable() {
    static RecordListModel table;
    return table;
}

void ClearImportedTable() {
    RecordListModel& table = ImportedTable();
    table.SetSorted(false);
    table.SetSortKey(0);
    table.Clear();
}

}  // namespace state
