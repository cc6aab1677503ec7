// The styling setters a reopened project replays, grouped by the value
// class of ChartStyling (graph/ChartStyling.h) that each one's setting
// belongs to. They leave the chart as it is and store nothing.
#include "graph/frmGraph.h"

namespace graph {

// ChartBorders.
void frmGraph::BorderSettings(int) {}
void frmGraph::LegBorderSettings(int) {}

// ChartColours: the elements, then the series.
void frmGraph::SetGBackCol(int32_t) {}
void frmGraph::SetLBackCol(int32_t) {}
void frmGraph::SetGBCol(int32_t) {}
void frmGraph::SetLBCol(int32_t) {}
void frmGraph::SetGWCol(int32_t) {}
void frmGraph::SetXGCol(int32_t) {}
void frmGraph::SetYGCol(int32_t) {}
void frmGraph::SetY2GCol(int32_t) {}
void frmGraph::SetZGCol(int32_t) {}
void frmGraph::SetXCol(int32_t) {}
void frmGraph::SetYCol(int32_t) {}
void frmGraph::SetY2Col(int32_t) {}
void frmGraph::SetZCol(int32_t) {}
void frmGraph::SetXLCol(int32_t) {}
void frmGraph::SetYLCol(int32_t) {}
void frmGraph::SetY2LCol(int32_t) {}
void frmGraph::SetZLCol(int32_t) {}
void frmGraph::SetXTitleCol(int32_t) {}
void frmGraph::SetYTitleCol(int32_t) {}
void frmGraph::SetY2TitleCol(int32_t) {}
void frmGraph::SetZTitleCol(int32_t) {}
void frmGraph::SetValCol(int32_t) {}
void frmGraph::SetLLCol(int32_t) {}
void frmGraph::SetColor(int, int32_t) {}

// ChartTitles.
void frmGraph::TitleSettings(const QString&, const QString&) {}

// ChartLimits.
void frmGraph::SetLimits(int, int, int, int) {}

// View3D.
void frmGraph::SetElevationRotation(float, float) {}

}  // namespace graph
