// The designer's public chart setters and the handlers of the orientation,
// legend, grid and "Show Data" controls.
#include "graph/BoxNumbers.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/dialogs/DialogService.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

namespace graph {

namespace pc = platform::chart;

namespace {

void replace(const char* key, const QString& value) { state::ReplaceSetting(QString::fromLatin1(key), value); }

}  // namespace

void frmGraph::SetRowCol(bool seriesInRows) {
    // The legend comes back with the new orientation, unless the user has
    // hidden it.
    ApplySeriesOrientation(Chart(), seriesInRows, styling_.legend);
    styling_.seriesInRows = seriesInRows;
    // The series the turn brings show the labels the others show, in the
    // values' font and colour: as a reopened project, which turns the
    // series before it writes any label, shows them.
    if (dataShown && WriteDataLabels(Chart(), isPie, true) == 0) ApplyValueLabelStyling(styling_, Chart(), labels());
    optdef->SetValue(false);
    graphModeText = state::keys::Bool(seriesInRows);
}

void frmGraph::LegendsOn() {
    ApplyLegend(Chart(), true);
    styling_.legend = true;
}

void frmGraph::LegendsOff() {
    ApplyLegend(Chart(), false);
    styling_.legend = false;
}

void frmGraph::SetLegend(const QString&) {
    state::AppendSetting(QString::fromLatin1(state::keys::Legend), state::keys::Bool(true));
}

void frmGraph::SetXGrid(bool on) {
    ApplyGrid(Chart(), pc::kAxisX, on);
    styling_.grids[pc::kAxisX] = on;
}
void frmGraph::SetYGrid(bool on) {
    ApplyGrid(Chart(), pc::kAxisY, on);
    styling_.grids[pc::kAxisY] = on;
}
void frmGraph::SetY2Grid(bool on) {
    ApplyGrid(Chart(), pc::kAxisY2, on);
    styling_.grids[pc::kAxisY2] = on;
}
void frmGraph::SetZGrid(bool on) {
    ApplyGrid(Chart(), pc::kAxisZ, on);
    styling_.grids[pc::kAxisZ] = on;
}

void frmGraph::SetY2Axis(bool shown) {
    ApplySecondYAxis(Chart(), shown);
    styling_.secondYAxis = shown;
}

void frmGraph::ShowValsOnBar(bool on) { writePointLabels(false, on); }
void frmGraph::ShowValsOnPie(bool on) { writePointLabels(true, on); }

void frmGraph::writePointLabels(bool percentages, bool on) {
    if (WriteDataLabels(Chart(), percentages, on) == pc::kErrLabelLocationRefused) {
        platform::MsgBox(percentages ? QStringLiteral("Pie Chart is not Selected") : QStringLiteral("Unable to Show Data"));
        return;
    }
    // Labels put on show the values' font and colour the user chose, also
    // while they did not show: as the saved project will show them.
    if (on) ApplyValueLabelStyling(styling_, Chart(), {percentages, true});
}

void frmGraph::ShowAxisLimits() {
    const pc::AxisValueScale& scale = Chart().Plot().Axis(pc::kAxisY).ValueScale();
    ShowYScale({scale.Minimum(), scale.Maximum(), scale.MinorDivision(), scale.MajorDivision()});
}

void frmGraph::ShowYScale(const ChartLimits& limits) {
    txtMinLim->setText(BoxText(limits.minimum));
    txtMaxLim->setText(BoxText(limits.maximum));
    txtMinDiv->setText(QString::number(limits.divisionPerLabel));
    txtMaxDiv->setText(QString::number(limits.divisionPerTick));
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
    pc::ChartModel& chart = Chart();
    chart.ToDefaults();
    chart.Backdrop().Fill().Brush().FillColor().Set(255, 255, 255);
    chart.Backdrop().Fill().SetStyle(pc::kFillBrush);
    chart.SetShowLegend(true);
    // The chart's own look again: no styling of the user's stands.
    styling_ = ChartStyling();
    styling_.legend = true;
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
    (isPie ? styling_.pieLabels : styling_.valueLabels) = ticked;
    replace(isPie ? state::keys::DataPie : state::keys::DataBar, state::keys::Bool(ticked));
}

void frmGraph::chkYaxis_Click() {
    if (chkYaxis->Value() != 0 && chkYaxis->Value() != 1) return;  // greyed
    const bool shown = chkYaxis->Value() == 1;
    SetY2Axis(shown);
    replace(state::keys::Y2Axis, state::keys::Bool(shown));
}

}  // namespace graph
