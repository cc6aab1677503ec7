// The styling setters a reopened project replays, grouped by the value
// class of ChartStyling (graph/ChartStyling.h) that each one's setting
// belongs to. They leave the chart as it is and store nothing.
#include "graph/frmGraph.h"

namespace graph {


}  // namespace graph
