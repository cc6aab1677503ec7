// The designer's public chart setters and the handlers of the orientation,
// legend, grid and "Show Data" controls.
#include "graph/BoxNumbers.h"
#include "graph/SeriesLabels.h"
#include "graph/SideBarRules.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartDefaults.h"
#include "platform/dialogs/DialogService.h"
#include "platform/geometry/Units.h"
#include "platform/runtime/VbError.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

#include <cmath>

namespace graph {

namespace pc = platform::chart;

namespace {

void replace(const char* key, const QString& value) { state::ReplaceSetting(QString::fromLatin1(key), value); }

void setGrid(pc::ChartModel& chart, int axis, bool on) {
    chart.Plot().Axis(axis).Grid().MajorPen().SetStyle(on ? pc::kPenSolid : pc::kPenNone);
}

}  // namespace

void frmGraph::SetRowCol(bool seriesInRows) {
    pc::ChartModel& chart = MSChart1->Chart();
    // The legend comes back with the new orientation, unless the user has
    // hidden it.
    if (optLegendOn->Value()) chart.SetShowLegend(true);
    optdef->SetValue(false);
    // The designer, the template applier and every later switch come here:
    // one rule for the pie wherever it is drawn. The choice itself is kept
    // for the other types.
    chart.Plot().SetDataSeriesInRow(SeriesInRowsFor(chart.ChartType(), seriesInRows));
    graphModeText = state::keys::Bool(seriesInRows);
}

void frmGraph::LegendsOn() { MSChart1->Chart().SetShowLegend(true); }
void frmGraph::LegendsOff() { MSChart1->Chart().SetShowLegend(false); }

void frmGraph::SetLegend(const QString&) {
    state::AppendSetting(QString::fromLatin1(state::keys::Legend), state::keys::Bool(true));
}

void frmGraph::SetXGrid(bool on) { setGrid(MSChart1->Chart(), pc::kAxisX, on); }
void frmGraph::SetYGrid(bool on) { setGrid(MSChart1->Chart(), pc::kAxisY, on); }
void frmGraph::SetY2Grid(bool on) { setGrid(MSChart1->Chart(), pc::kAxisY2, on); }
void frmGraph::SetZGrid(bool on) { setGrid(MSChart1->Chart(), pc::kAxisZ, on); }

void frmGraph::SetY2Axis(bool shown) { MSChart1->Chart().Plot().Axis(pc::kAxisY2).Scale().SetHide(!shown); }

void frmGraph::ShowValsOnBar(bool on) {
    writePointLabels(on ? pc::kLabelAbove : pc::kLabelNone, pc::kLabelValue, QStringLiteral("Unable to Show Data"));
}

void frmGraph::ShowValsOnPie(bool on) {
    writePointLabels(on ? pc::kLabelInside : pc::kLabelNone, pc::kLabelPercent,
                     QStringLiteral("Pie Chart is not Selected"));
}

void frmGraph::writePointLabels(int location, int component, const QString& refusal) {
    const LabelForm form{location, component, true, [](pc::VtFont& font) { font.SetSize(10); }};
    if (writeSeriesLabels(form) == pc::kErrLabelLocationRefused) platform::MsgBox(refusal);
}

long frmGraph::writeSeriesLabels(const LabelForm& form) {
    pc::ChartModel& chart = MSChart1->Chart();
    return WriteSeriesLabels(
        chart.SeriesCount(),
        [&chart](int series) -> pc::PointLabel& {
            return chart.Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel();
        },
        form);
}

void frmGraph::ShowAxisLimits() {
    const pc::AxisValueScale& scale = MSChart1->Chart().Plot().Axis(pc::kAxisY).ValueScale();
    txtMinLim->setText(BoxText(scale.Minimum()));
    txtMaxLim->setText(BoxText(scale.Maximum()));
    txtMinDiv->setText(QString::number(scale.MinorDivision()));
    txtMaxDiv->setText(QString::number(scale.MajorDivision()));
}

void frmGraph::optLegendOn_Click() {
    if (!optLegendOn->Value()) return;
    LegendsOn();
    replace(state::keys::Legend, state::keys::Bool(true));
}

void frmGraph::optLegendOff_Click() {
    if (!optLegendOff->Value()) return;
    LegendsOff();
    replace(state::keys::Legend, state::keys::Bool(false));
}

void frmGraph::optRowCol_Click() {
    if (!optRowCol->Value()) return;
    SetRowCol(false);
    replace(state::keys::GraphMode, graphModeText);
}

void frmGraph::optColRow_Click() {
    if (!optColRow->Value()) return;
    SetRowCol(true);
    replace(state::keys::GraphMode, graphModeText);
}

void frmGraph::optdef_Click() {
    if (!optdef->Value()) return;
    pc::ChartModel& chart = MSChart1->Chart();
    chart.ToDefaults();
    chart.Backdrop().Fill().Brush().FillColor().Set(255, 255, 255);
    chart.Backdrop().Fill().SetStyle(pc::kFillBrush);
    chart.SetShowLegend(true);
}

void frmGraph::gridBoxClicked(platform::VbCheckBox* box, void (frmGraph::*setter)(bool), const char* key) {
    if (box->Value() != 0 && box->Value() != 1) return;  // greyed
    const bool on = box->Value() == 1;
    (this->*setter)(on);
    replace(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmGraph::chkXgrid_Click() { gridBoxClicked(chkXgrid, &frmGraph::SetXGrid, state::keys::XGrid); }
void frmGraph::chkYgrid_Click() { gridBoxClicked(chkYgrid, &frmGraph::SetYGrid, state::keys::YGrid); }
void frmGraph::chkY2grid_Click() { gridBoxClicked(chkY2grid, &frmGraph::SetY2Grid, state::keys::Y2Grid); }
void frmGraph::chkZGrid_Click() { gridBoxClicked(chkZGrid, &frmGraph::SetZGrid, state::keys::ZGrid); }

// The labels follow the chart's type as the designer shows it (isPie):
// percentages inside the slices of a pie, values above the points of any
// other type; the key is that of the kind of chart the box was used on.
void frmGraph::chkData_Click() {
    const int value = chkData->Value();
    if (value != 0 && value != 1) return;
    const bool ticked = value == 1;
    dataShown = ticked;
    showVal = ticked && !isPie;
    pieValsShown = ticked && isPie;
    ShowValsOnBar(false);
    ShowValsOnPie(false);
    if (ticked) {
        if (isPie) ShowValsOnPie(true);
        else ShowValsOnBar(true);
    }
    replace(isPie ? state::keys::DataPie : state::keys::DataBar, state::keys::Bool(ticked));
}

void frmGraph::chkYaxis_Click() {
    if (chkYaxis->Value() != 0 && chkYaxis->Value() != 1) return;  // greyed
    const bool shown = chkYaxis->Value() == 1;
    SetY2Axis(shown);
    replace(state::keys::Y2Axis, state::keys::Bool(shown));
}

}  // namespace graph
