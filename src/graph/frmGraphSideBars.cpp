// The designer's two side bars: the settings bar with the graph types and
// the settings panels, the colour bar in its place while colours are set,
// and the graph-type switch of the settings bar's links.
#include "graph/GraphGlobals.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"
#include "state/SidePanels.h"

#include <optional>

namespace graph {

namespace pc = platform::chart;
using platform::ExplorerBar;

namespace {

// A bar as the builders add it: key, title, its state when one is given,
// and the key of the item hosting its panel (none for a bar without one).
struct BarSpec {
    const char* key;
    const char* title;
    std::optional<bool> expanded;
    const char* itemKey;
    QWidget* panel;
};

void addBars(platform::ExplorerBarControl& control, std::initializer_list<BarSpec> bars) {
    // The control's own colours are switched off before any bar is added.
    control.SetUseSystemColors(false);
    for (const BarSpec& spec : bars) {
        ExplorerBar* bar = state::look::AddThemedBar(control, QString::fromLatin1(spec.key),
                                                     QString::fromLatin1(spec.title),
                                                     QString::fromLatin1(spec.itemKey), spec.panel);
        if (bar && spec.expanded) bar->SetExpanded(*spec.expanded);
    }
}

}  // namespace

void frmGraph::BuildGraphBar() {
    addBars(*vbeGraph, {
                           {"Graph Type ", "Graph Type", std::nullopt, nullptr, nullptr},
                           {"Graph Mode", "Graph Mode", std::nullopt, "Graph Mode", picRowCol},
                           {"Font", "Fonts ", false, "Font", picFonts},
                           {"Size", "Chart Size", true, "Size", picSize},
                           {"Canvas Size", "Canvas Size", false, "Canvas Size", picCanvasSize},
                           {"3D Effects", "3D effects ", false, "3D effects", pic3D},
                           {"Legend", "Legend", false, "Legend", picLegend},
                           {"GraphSets", "Graph Settings", false, "GraphSets", picProp},
                           {"GraphProp", "Graph Properties", false, "GraphProp", picTitle},
                           {"ColSets", "Graph Color Settings", false, nullptr, nullptr},
                       });
    if (ExplorerBar* types = vbeGraph->Bars().Item(kBarGraphType))
        for (const GraphTypeLink& link : GraphTypeLinks())
            types->Items().Add(QString::fromLatin1(link.key), QString::fromLatin1(link.text));
}

void frmGraph::BuildColorBar() {
    addBars(*vbeColors, {
                            {"Color", "Color", true, "Color", picCol},
                            {"SetCol", "Graph Color Settings", true, "SetCol", picColSettings},
                        });
}

void frmGraph::vbeGraph_BarClick(ExplorerBar& bar) {
    const int position = bar.Index();
    for (int closed : BarsClosedByClick(position))
        if (ExplorerBar* other = vbeGraph->Bars().Item(closed)) other->SetState(platform::kBarCollapsed);
    if (position != kBarColorSettings) return;
    picColSettings->show();
    vbeGraph->SetAlign(platform::kAlignNone);
    vbeGraph->hide();
    vbeColors->SetAlign(platform::kAlignRight);
    vbeColors->show();
    ResizeControls(1);
}

void frmGraph::cmdColDone_Click() {
    picColSettings->hide();
    vbeColors->SetAlign(platform::kAlignNone);
    vbeGraph->SetAlign(platform::kAlignRight);
    vbeGraph->show();
    vbeColors->hide();
    ResizeControls(0);
}

void frmGraph::vbeGraph_ItemClick(platform::ExplorerBarItem& item) {
    if (const GraphTypeLink* link = FindGraphTypeLink(item.Key())) switchGraphType(*link);
}

void frmGraph::switchGraphType(const GraphTypeLink& link) {
    if (!link.threeD && isRotate) {
        platform::MsgBox(QStringLiteral("Please Stop Rotation first"));
        return;
    }
    pc::ChartModel& chart = Chart();
    LegendsOn();
    optdef->SetValue(false);
    chart.SetChartType(link.code);
    const bool pie = link.code == pc::kPie2D;
    frmAcceptData& chooser = platform::Load<frmAcceptData>(false);
    // A fill the chart refused has told the user; the designer stays as it is.
    if (!(pie ? chooser.PlotPie() : chooser.cmdPlotOthers())) return;
    gGraphType = link.code == pc::kStep3D ? pc::kStep3D : chart.ChartType();
    if (!pie) CopyGraph();
    if (ExplorerBar* canvasSize = vbeGraph->Bars().Item(kBarCanvasSize)) canvasSize->SetExpanded(link.threeD);
    picRotate->setEnabled(link.threeD);
    isPie = pie;
    showVal = !pie;
    pieValsShown = pie;
    SetRowCol(optColRow->Value());
    if (dataShown) {
        if (pie) {
            ShowValsOnBar(false);
            ShowValsOnPie(false);
            ShowValsOnPie(true);
        } else {
            ShowValsOnPie(false);
            ShowValsOnBar(true);
        }
    }
    if (pie) CopyGraph();
    ShowAxisLimits();
    state::SetSettingInPlace(QString::fromLatin1(state::keys::GraphType), QString::number(gGraphType.toInt()));
}

}  // namespace graph
