#pragma once
#include "state/RecordListModel.h"

// The project's imported table: the rows the data view shows, the column
// chooser fills the chart from and the HTML report writes. The program owns
// it; the import steps fill it through this model, so the data view's list
// follows every change. The data view's unload empties it with the project.
namespace state {

RecordListModel& ImportedTable();

// The table as at program start: no column, no row, rows in the order they
// come.
void ClearImportedTable();

}  // namespace state
