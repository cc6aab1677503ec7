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

// View3D.
void frmGraph::SetElevationRotation(float, float) {}

}  // namespace graph
