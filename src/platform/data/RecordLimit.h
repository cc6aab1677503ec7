#pragma once
#include "platform/chart/DataGrid.h"

#include <QtGlobal>

namespace platform::data {

// The most records a read may give: the chart's table takes no more rows
// (its cells' limit, with one column of figures), so a larger table could
// only be refused once read whole. Tests set a smaller limit; 0 restores
// the chart's.
inline constexpr qint64 kRecordLimit = chart::DataGrid::kMaxCells;
qint64 RecordLimit();
void SetRecordLimit(qint64 records);

}  // namespace platform::data
