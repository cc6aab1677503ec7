// The template applier's rebuild of the graph on the loaded designer: the
// column choice, the chart and page sizes, and the graph type with the
// chart filled again.
#include "graph/BoxNumbers.h"
#include "graph/ChartFill.h"
#include "graph/GraphGlobals.h"
#include "graph/PageSize.h"
#include "graph/TemplateSteps.h"
#include "graph/TemplateValues.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/forms/FormRegistry.h"
#include "platform/widgets/ShownText.h"
#include "state/ImportedTable.h"
#include "state/StoreKeys.h"

#include <cmath>

namespace graph::replay {

namespace keys = state::keys;
namespace pc = platform::chart;

namespace {

// A stored column that the data read again no longer holds would come
// back as an empty series without a word: the replay ends naming it.
void requireColumn(const QString& key, const QString& name) {
    if (name.isEmpty() || ColumnPosition(state::ImportedTable().Table(), name) > 0) return;
    throw ReplayFailure(
        QStringLiteral("Column \"%1\" (%2) is not in the Data, Can't Import").arg(platform::ShownText(name), key));
}

// The stored columns in the chooser's lists; checked against the data when
// the template's source was read again (without one there is no data).
void restoreColumns(bool checked) {
    frmAcceptData& chooser = platform::Load<frmAcceptData>(false);
    const QString item = Stored(keys::Item);
    if (checked) requireColumn(QString::fromLatin1(keys::Item), item);
    chooser.lstItemLabel->AddItem(item);
    const int count = StoredInteger(keys::ColCount);
    for (int i = 0; i < count; ++i) {
        const QString value = state::GetTemplateValue(keys::Value(i));
        if (checked) requireColumn(keys::Value(i), value);
        chooser.lstValues->AddItem(value);
    }
}

// A stored size in inches, above 0 and under the limit; any other is a bad
// value (the chart and the page are made of whole pixels: a size past the
// limits would not fit them, or take the machine's memory).
double storedInches(const char* key, double limit) {
    const double inches = StoredNumber(key);
    if (!(inches > 0 && inches < limit)) throw BadTemplateValue(QString::fromLatin1(key), Stored(key));
    return inches;
}

void restoreChartSize(frmGraph& designer) {
    const double width = storedInches(keys::PageWidth, kChartInchesLimit);
    const double height = storedInches(keys::PageHeight, kChartInchesLimit);
    designer.RestoreChartSize(width, height);
}

// A place stored whole, each inch count within the largest page either
// way; older projects have none and keep the designer's place.
void restoreChartPlace(frmGraph& designer) {
    if (Stored(keys::ChartLeft).isEmpty() || Stored(keys::ChartTop).isEmpty()) return;
    const auto inches = [](const char* key) {
        const double place = StoredNumber(key);
        if (!(std::abs(place) < kPageHeightLimit)) throw BadTemplateValue(QString::fromLatin1(key), Stored(key));
        return place;
    };
    const double left = inches(keys::ChartLeft);
    designer.RestoreChartPlace(left, inches(keys::ChartTop));
}

// Only a page stored whole comes back.
void restorePageSize(frmGraph& designer) {
    for (const char* k : {keys::CanvasHeight, keys::CanvasWidth, keys::CanvasOri, keys::SizeOpt})
        if (Stored(k).isEmpty()) return;
    // Every value is checked before the page changes: the stored height
    // and width are the page's in portrait, and lie the other way round
    // in landscape.
    const int orientation = StoredListPosition(keys::CanvasOri, kLandscape + 1);
    const bool landscape = orientation == kLandscape;
    const double height = storedInches(keys::CanvasHeight, landscape ? kPageWidthLimit : kPageHeightLimit);
    const double width = storedInches(keys::CanvasWidth, landscape ? kPageHeightLimit : kPageWidthLimit);
    const int sizeOption = StoredListPosition(keys::SizeOpt, kSizeCustom + 1);
    designer.RestorePageSize(height, width, orientation, sizeOption);
}

void restoreGraphType(frmGraph& designer) {
    frmAcceptData& chooser = platform::Load<frmAcceptData>(false);
    // The fill may take as long as the read before it: behind the
    // please-wait window, whose Cancel ends the replay as the read's does.
    if (StoredNumber(keys::GraphType) == static_cast<double>(pc::kPie2D)) {
        gIsPie = true;
        chooser.PlotPie(FillRun::BehindPleaseWait);
    } else {
        chooser.cmdPlotOthers(FillRun::BehindPleaseWait);
    }
    const int code = StoredInteger(keys::GraphType);
    if (!pc::IsKnownChartType(code))
        throw BadTemplateValue(QString::fromLatin1(keys::GraphType), Stored(keys::GraphType));
    designer.Chart().SetChartType(code);
    gGraphType = code;
    // As after a plot: the limit boxes show the filled chart's value scale.
    designer.ShowAxisLimits();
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

void RebuildGraph(frmGraph& designer, const ReplayState& state) {
    restoreColumns(state.imported);
    restoreChartSize(designer);
    restoreChartPlace(designer);
    restorePageSize(designer);
    restoreGraphType(designer);
}

}  // namespace graph::replay
