#pragma once
#include "state/RecordTable.h"

namespace platform::data {
class Recordset;
}

namespace import {

// How a reader hands a query's result to the record list.
struct RecordsetLayout {
    // Sub-items lose their leading and trailing blanks (the database
    // readers); the item text is always kept as it came.
    bool trimSubItems = false;
    // Column headers keyed "C1", "C2", ... (the Excel reader).
    bool keyedColumns = false;
};

// The record list's table for an open recordset, read from its first
// record to its end: one column per field (the field's name), one row per
// record keyed "A1", "A2", ..., the first field as the item text and the
// others as sub-items (Null as the empty text). A row is ticked when it
// has a sub-item, so the rows of a one-field result stay unticked.
state::RecordTable TableFromRecordset(platform::data::Recordset& records, RecordsetLayout layout);

// The text without its leading and trailing blanks (spaces only).
QString TrimBlanks(const QString& text);

}  // namespace import
