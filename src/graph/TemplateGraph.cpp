// The template applier's rebuild of the graph on the loaded designer: the
// column choice, the chart and page sizes, the graph type with the chart
// filled again, and the series orientation.
#include "graph/BoxNumbers.h"
#include "graph/GraphGlobals.h"
#include "graph/PageSize.h"
#include "graph/TemplateSteps.h"
#include "graph/TemplateValues.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/forms/FormRegistry.h"
#include "state/StoreKeys.h"

namespace graph::replay {

namespace keys = state::keys;
namespace pc = platform::chart;

namespace {

void restoreColumns() {
    frmAcceptData& chooser = platform::Load<frmAcceptData>(false);
    chooser.lstItemLabel->AddItem(Stored(keys::Item));
    const int count = StoredInteger(keys::ColCount);
    for (int i = 0; i < count; ++i) chooser.lstValues->AddItem(state::GetTemplateValue(keys::Value(i)));
}

void restoreChartSize(frmGraph& designer) {
    const double width = StoredNumber(keys::PageWidth);
    const double height = StoredNumber(keys::PageHeight);
    designer.txtHeight->setText(BoxText(height));
    designer.txtWidth->setText(BoxText(width));
    designer.SetSize(width, height);
}

// Only a page stored whole comes back.
void restorePageSize(frmGraph& designer) {
    for (const char* k : {keys::CanvasHeight, keys::CanvasWidth, keys::CanvasOri, keys::SizeOpt})
        if (Stored(k).isEmpty()) return;
    // Every value is checked before the page changes.
    const double height = StoredNumber(keys::CanvasHeight);
    const double width = StoredNumber(keys::CanvasWidth);
    const int orientation = StoredListPosition(keys::CanvasOri, designer.cmbOri->count());
    const int sizeOption = StoredListPosition(keys::SizeOpt, designer.cmbSizeOpts->count());
    SetCanvasPageSize(*designer.page, height, width, orientation);
    // OK hands the page boxes to the canvas, and the orientation list sizes
    // the page from them: they take the stored page, as the list shows it
    // now (its handler exchanges them when the orientation changes).
    const bool turning = designer.cmbOri->ListIndex() != orientation;
    designer.txtCHeight->setText(BoxText(turning ? width : height));
    designer.txtCWidth->setText(BoxText(turning ? height : width));
    designer.cmbSizeOpts->SetListIndex(sizeOption);
    designer.cmbOri->SetListIndex(orientation);
}

void restoreGraphType(frmGraph& designer) {
    frmAcceptData& chooser = platform::Load<frmAcceptData>(false);
    if (StoredNumber(keys::GraphType) == static_cast<double>(pc::kPie2D)) {
        gIsPie = true;
        chooser.PlotPie();
    } else {
        chooser.cmdPlotOthers();
    }
    const int code = StoredInteger(keys::GraphType);
    if (!pc::IsKnownChartType(code))
        throw BadTemplateValue(QString::fromLatin1(keys::GraphType), Stored(keys::GraphType));
    designer.MSChart1->Chart().SetChartType(code);
    gGraphType = code;
    // As after a plot: the limit boxes show the filled chart's value scale.
    designer.ShowAxisLimits();
}

void restoreGraphMode(frmGraph& designer) {
    const QString mode = Stored(keys::GraphMode);
    if (mode == QLatin1String(keys::True)) {
        designer.optColRow->SetValue(true);
        designer.SetRowCol(true);
    } else if (mode == QLatin1String(keys::False)) {
        designer.optRowCol->SetValue(true);
        designer.SetRowCol(false);
    }
}

}  // namespace

void SetGraphTypeFlags() {
    // A type that does not convert sets neither: the type step tells it.
    int code = -1;
    try {
        code = StoredInteger(keys::GraphType);
    } catch (const BadTemplateValue&) {
    }
    gIsPie = code == pc::kPie2D;
    gIs3D = pc::IsThreeD(code);
}

StoredFonts ReadStoredFonts() {
    StoredFonts fonts;
    for (int i = 0; i < 8; ++i) {
        fonts.names[i] = Stored(keys::FontKeys[i]);
        fonts.sizes[i] = Stored(keys::FontSizeKeys[i]);
        fonts.styles[i] = Stored(keys::StyleKeys[i]);
    }
    return fonts;
}

void RebuildGraph(frmGraph& designer) {
    restoreColumns();
    restoreChartSize(designer);
    restorePageSize(designer);
    restoreGraphType(designer);
    restoreGraphMode(designer);
}

}  // namespace graph::replay
