/*
 * Plots the chosen columns of the imported table in the chart designer. Plot drives the run: it
 * drops unchecked rows, lets selectdefault set the chart type and start the matching fill, then
 * stores the choices and shows the designer. A refused fill brings the user back to this form
 * instead. The type must be set before the fill, and gGraphType before Store writes it.
 */
#include "graph/frmAcceptData.h"

#include "graph/GraphGlobals.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/data/DataErrors.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"

#include <QCoreApplication>

namespace graph {

namespace pc = platform::chart;

namespace {

const state::RecordTable& records() { return state::ImportedTable().Table(); }

pc::ChartModel& designerChart() { return platform::Load<frmGraph>(false).Chart(); }

void tellIncompatibleData() { platform::MsgBox(QStringLiteral("Incompatible data, Please Check Data or Columns")); }

// What the designer's 3D panel does for a graph type chosen here.
enum class Panel3D { Unchanged, Shown, Hidden };

}  // namespace

// The order of lstValues becomes the order of the chart's columns.
ColumnChoice frmAcceptData::columnChoice() const {
    ColumnChoice choice;
    choice.item = lstItemLabel->List(0);
    for (int i = 0; i < lstValues->ListCount(); ++i) choice.values << lstValues->List(i);
    return choice;
}

int frmAcceptData::GetColumnPosition(const QString& name) { return ColumnPosition(records(), name); }

// Positions count from 1 with 0 for an unknown name, so this gives -1 for none: the third column
// is position 3, index 2. Of two columns with the same name the later one is found.
int frmAcceptData::GetColHeaderIndex(const QString& headerName) { return GetColumnPosition(headerName) - 1; }

void frmAcceptData::DropUncheckedRows() { state::ImportedTable().RemoveUncheckedRows(); }

bool frmAcceptData::cmdPlotOthers(FillRun run) {
    const FillEnd end = FillChart(designerChart(), records(), columnChoice(), run);
    // A cancelled fill has already emptied the grid, so it gets no message about the data.
    if (end == FillEnd::Cancelled) platform::data::FailCancelled();
    if (end == FillEnd::Refused) {
        tellIncompatibleData();
        return false;
    }
    handYScale();
    return true;
}

bool frmAcceptData::PlotPie(FillRun run) {
    switch (FillPieChart(designerChart(), records(), columnChoice(), run)) {
    case FillEnd::Refused: tellIncompatibleData(); return false;
    // A bad cell still counts as plotted: with one in row 5, rows 1 to 4 keep their figures and
    // later rows are null. The user is told, the Y scale is not handed on, and Plot goes on to
    // show the designer.
    case FillEnd::BadValue: tellIncompatibleData(); return true;
    case FillEnd::Cancelled: platform::data::FailCancelled();
    case FillEnd::Filled: break;
    }
    handYScale();
    return true;
}

ChartLimits frmAcceptData::ReadYAxisScale() {
    const pc::AxisValueScale& scale = designerChart().Plot().Axis(pc::kAxisY).ValueScale();
    // The values go in by position, minor division before major.
    return {scale.Minimum(), scale.Maximum(), scale.MinorDivision(), scale.MajorDivision()};
}

void frmAcceptData::handYScale() { platform::Load<frmGraph>(false).ShowYScale(ReadYAxisScale()); }

bool frmAcceptData::selectdefault() {
    const struct {
        GraphTypeButton* option;
        int code;
        Panel3D panel;
    } types[] = {
        {opt2dBar, pc::kBar2D, Panel3D::Unchanged},   {opt2dLine, pc::kLine2D, Panel3D::Unchanged},
        {Opt2dPie, pc::kPie2D, Panel3D::Unchanged},   {Opt3dBar, pc::kBar3D, Panel3D::Shown},
        {opt3dLine, pc::kLine3D, Panel3D::Shown},     {opt3dSteps, pc::kStep3D, Panel3D::Shown},
        {opt2dArea, pc::kArea2D, Panel3D::Hidden},    {opt3DArea, pc::kArea3D, Panel3D::Shown},
    };
    // The first pressed option wins and ends the loop. With none pressed nothing is filled and the
    // result is still true, so Plot carries on with the chart as it was.
    for (const auto& type : types) {
        if (!type.option->Value()) continue;
        frmGraph& designer = platform::Load<frmGraph>(false);
        pc::ChartModel& chart = designer.Chart();
        chart.SetShowLegend(true);
        designer.DeselectDefaultLook();
        chart.SetChartType(type.code);
        // Steps keep the code asked for; other types are read back from the chart once it has been
        // set.
        gGraphType = type.code == pc::kStep3D ? pc::kStep3D : chart.ChartType();
        const bool filled = type.code == pc::kPie2D ? PlotPie() : cmdPlotOthers();
        if (!filled) return false;
        // Reached after a successful fill, so a refused one leaves the 3D panel alone.
        if (type.panel != Panel3D::Unchanged) designer.Show3DEffects(type.panel == Panel3D::Shown);
        return true;
    }
    return true;
}

// Appends the item, the count, the values and the type, in that order: two value columns make five
// entries, the second being "2". An unset graph type is stored as empty text.
void frmAcceptData::Store() {
    state::AppendSetting(QString::fromLatin1(state::keys::Item), lstItemLabel->List(0));
    state::AppendSetting(QString::fromLatin1(state::keys::ColCount), QString::number(lstValues->ListCount()));
    for (int i = 0; i < lstValues->ListCount(); ++i) state::AppendSetting(state::keys::Value(i), lstValues->List(i));
    state::AppendSetting(QString::fromLatin1(state::keys::GraphType),
                         gGraphType.isValid() ? QString::number(gGraphType.toInt()) : QString());
}

void frmAcceptData::ShowPlotProgress() {
    state::Host().ShowPleaseWait(QStringLiteral("Generating Graph Please Wait...."));
}

void frmAcceptData::Plot() {
    // The fill reads this same table, so the rows must go first.
    DropUncheckedRows();
    Hide();
    // Lets the pending events run, so that the form can leave the screen before the long fill.
    QCoreApplication::processEvents();
    ShowPlotProgress();
    frmGraph& designer = platform::Load<frmGraph>(false);
    if (!selectdefault()) {
        backFromRefusedPlot();
        return;
    }
    // Comes after the refusal check, so a refused plot appends no settings.
    Store();
    // The designer loaded before the fill: its limit boxes show the scale now.
    designer.ShowAxisLimits();
    designer.SetWindowState(platform::vbMaximized);
    designer.Show();
    state::Host().Close(state::StepWindow::PleaseWait);
}

void frmAcceptData::backFromRefusedPlot() {
    state::Host().Close(state::StepWindow::PleaseWait);
    // The designer goes without its quit question: the project stays.
    platform::Unload<frmGraph>(platform::kUnloadWithoutQuestion);
    // Plot hid this form, so the step is set back and the form shown again for another choice.
    state::SetStep(state::Step::AcceptData);
    state::Host().ShowCentered(*this);
}

}  // namespace graph
