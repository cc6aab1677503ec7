// The styling setters a reopened project replays, grouped by the value
// class of ChartStyling (graph/ChartStyling.h) that each one's setting
// belongs to. They leave the chart as it is and store nothing.
#include "graph/frmGraph.h"

namespace graph {

// ChartFonts: names, sizes and styles.
void frmGraph::SetFontX(const QString&) {}
void frmGraph::SetFontY(const QString&) {}
void frmGraph::SetFontZ(const QString&) {}
void frmGraph::SetFontTitleX(const QString&) {}
void frmGraph::SetFontTitleY(const QString&) {}
void frmGraph::SetFontTitleZ(const QString&) {}
void frmGraph::SetFontVals(const QString&) {}
void frmGraph::SetFontLeg(const QString&) {}

void frmGraph::Font_SizeX(double) {}
void frmGraph::Font_SizeY(double) {}
void frmGraph::Font_SizeZ(double) {}
void frmGraph::Font_SizeXTitle(double) {}
void frmGraph::Font_SizeYTitle(double) {}
void frmGraph::Font_SizeZTitle(double) {}
void frmGraph::Font_SizeLeg(double) {}
void frmGraph::SetFontSizeVals(double) {}

void frmGraph::SetStyleX(int) {}
void frmGraph::SetStyleY(int) {}
void frmGraph::SetStyleZ(int) {}
void frmGraph::SetStyleTitleX(int) {}
void frmGraph::SetStyleTitleY(int) {}
void frmGraph::SetStyleTitleZ(int) {}
void frmGraph::SetStyleLeg(int) {}
void frmGraph::SetStyleVals(int) {}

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

}  // namespace graph
