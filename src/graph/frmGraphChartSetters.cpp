// The designer's public chart setters and the handlers of the orientation,
// legend and grid controls, the font lists and the snapshots the styling
// panels show.
#include "graph/BoxNumbers.h"
#include "graph/SideBarRules.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartDefaults.h"
#include "platform/dialogs/DialogService.h"
#include "platform/geometry/Units.h"
#include "platform/runtime/VbError.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

#include <QFontDatabase>
#include <algorithm>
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
    chart.SetShowLegend(true);
    optdef->SetValue(false);
    // The designer, the template applier and every later switch come here:
    // one rule for the pie wherever it is drawn. The choice itself is kept
    // for the other types.
    chart.Plot().SetDataSeriesInRow(SeriesInRowsFor(chart.ChartType(), seriesInRows));
    graphModeText = state::keys::Bool(seriesInRows);
}

void frmGraph::LegendsOn() { MSChart1->Chart().SetShowLegend(true); }
void frmGraph::LegendsOff() { MSChart1->Chart().SetShowLegend(false); }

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
    pc::ChartModel& chart = MSChart1->Chart();
    try {
        for (int series = 1; series <= chart.SeriesCount(); ++series) {
            pc::PointLabel& label = chart.Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel();
            label.SetLocationType(location);
            label.SetComponent(component);
            label.SetPercentFormat(QStringLiteral("0%"));
            label.Font().SetSize(10);
        }
    } catch (const platform::VbError& e) {
        if (e.Number() == pc::kErrLabelLocationRefused) platform::MsgBox(refusal);
    }
}

void frmGraph::SetSize(double width, double height) {
    // The chart is whole pixels: the nearest number of them, so that a size
    // the boxes show with two decimals gives the same pixels again when the
    // project is reopened (cutting the fraction off lost a pixel each time).
    const auto twips = [](double inches) {
        return platform::units::PixelsToTwips(std::lround(platform::units::InchesToPixels(inches)));
    };
    MSChart1->Move(MSChart1->Left(), MSChart1->Top(), twips(width), twips(height));
    state::PurgeSetting(QString::fromLatin1(state::keys::PageWidth));
    state::PurgeSetting(QString::fromLatin1(state::keys::PageHeight));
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
    const bool on = box->Value() == 1;
    (this->*setter)(on);
    replace(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmGraph::chkXgrid_Click() { gridBoxClicked(chkXgrid, &frmGraph::SetXGrid, state::keys::XGrid); }
void frmGraph::chkYgrid_Click() { gridBoxClicked(chkYgrid, &frmGraph::SetYGrid, state::keys::YGrid); }
void frmGraph::chkY2grid_Click() { gridBoxClicked(chkY2grid, &frmGraph::SetY2Grid, state::keys::Y2Grid); }
void frmGraph::chkZGrid_Click() { gridBoxClicked(chkZGrid, &frmGraph::SetZGrid, state::keys::ZGrid); }

void frmGraph::chkYaxis_Click() {
    const bool shown = chkYaxis->Value() == 1;
    SetY2Axis(shown);
    replace(state::keys::Y2Axis, state::keys::Bool(shown));
}

void frmGraph::ListFonts() {
    QStringList families = QFontDatabase::families();
    if (!families.isEmpty()) families.removeLast();  // the list always leaves out the last face
    // Added to what the list holds, which is kept in order, case aside.
    QStringList items;
    for (int i = 0; i < Combo1->ListCount(); ++i) items << Combo1->List(i);
    items << families;
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    Combo1->Clear();
    Combo1->addItems(items);
    Combo1->SetListIndex(0);
    Combo2->Clear();
    for (int size = 1; size <= 100; ++size) Combo2->AddItem(QString::number(size));
    Combo2->SetListIndex(0);
}

void frmGraph::DefaultFontProps() {
    const pc::ChartModel& chart = MSChart1->Chart();
    const pc::ChartPlot& plot = chart.Plot();
    const pc::ChartSeries* first = plot.SeriesCollection().Styled(1);
    // A series nobody styled yet shows the chart's default label font.
    static const int kAnyType = pc::kBar2D;
    const pc::PointLabel defaultLabel(nullptr, &kAnyType);
    const pc::VtFont* fonts[8] = {
        &plot.Axis(pc::kAxisX).Labels().First().Font(), &plot.Axis(pc::kAxisY).Labels().First().Font(),
        &plot.Axis(pc::kAxisZ).Labels().First().Font(), &plot.Axis(pc::kAxisX).Title().Font(),
        &plot.Axis(pc::kAxisY).Title().Font(),          &plot.Axis(pc::kAxisZ).Title().Font(),
        first ? &first->AllPoints().DataPointLabel().Font() : &defaultLabel.Font(),
        &chart.Legend().Font(),
    };
    for (size_t i = 0; i < fontSnapshot_.size(); ++i)
        fontSnapshot_[i] = {fonts[i]->Name(), BoxText(fonts[i]->Size()), QString::number(fonts[i]->Style())};
}

}  // namespace graph
