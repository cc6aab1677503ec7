#pragma once
#include "platform/chart/AutoScale.h"
#include "platform/chart/DataGrid.h"

namespace platform::chart {

// The lowest and highest number of the grid (null cells left out): what the
// automatic scale spans.
ValueRange RangeOf(const DataGrid& grid);

}  // namespace platform::chart
