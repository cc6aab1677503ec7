// The "Graph Properties" panel's border rows: a box that switches the plot's
// (the legend's) frame on and off, and a list of the five frame styles.
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/widgets/PictureButton.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

namespace graph {

namespace keys = state::keys;
namespace pc = platform::chart;

namespace {

// One border row: its box, its list, its flag, its setter, the frame it
// styles and its two keys.
struct BorderRow {
    platform::VbCheckBox* box;
    platform::VbComboBox* styles;
    bool& on;
    void (frmGraph::*setter)(int);
    pc::ChartFrame& frame;
    const char* styleKey;
    const char* onKey;
};

// One pair per key, at the store's end: the style first, then the switch.
void storeBorder(const BorderRow& row, int style, bool on) {
    const QString styleKey = QString::fromLatin1(row.styleKey);
    const QString onKey = QString::fromLatin1(row.onKey);
    state::PurgeSetting(styleKey);
    state::AppendSetting(styleKey, QString::number(style));
    state::PurgeSetting(onKey);
    state::AppendSetting(onKey, keys::Bool(on));
}

void boxClicked(frmGraph& designer, const BorderRow& row) {
    switch (row.box->Value()) {
    case 1: {
        row.on = true;
        row.styles->setEnabled(true);
        const int style = row.styles->ListIndex();
        (designer.*row.setter)(style);
        storeBorder(row, style, true);
        break;
    }
    case 0:
        row.styles->setEnabled(false);
        row.on = false;
        row.frame.SetStyle(pc::kFrameNone);
        storeBorder(row, 0, false);
        // Back to "None": the list's own click stores the same pair again.
        row.styles->SetListIndex(0);
        break;
    default: break;
    }
}

void listClicked(frmGraph& designer, const BorderRow& row) {
    const int style = row.styles->ListIndex();
    if (row.on) {
        (designer.*row.setter)(style);
        storeBorder(row, style, true);
    } else {
        storeBorder(row, 0, false);
    }
}

}  // namespace

void frmGraph::connectBorderHandlers() {
    optGB->Click = [this] { optGB_Click(); };
    optLB->Click = [this] { optLB_Click(); };
    cmbGBorder->Click = [this] { cmbGBorder_Click(); };
    cmbLBorder->Click = [this] { cmbLBorder_Click(); };
    cmdTitle->Click = [this] { cmdTitle_Click(); };
    cmdSet->Click = [this] { cmdSet_Click(); };
    // Enter in a box of a form with a Set button runs that Set.
    for (QLineEdit* box : {txtXTitle, txtYTitle})
        connect(box, &QLineEdit::returnPressed, this, [this] { cmdTitle_Click(); });
    for (QLineEdit* box : {txtMinLim, txtMaxLim, txtMinDiv, txtMaxDiv})
        connect(box, &QLineEdit::returnPressed, this, [this] { cmdSet_Click(); });
}

namespace {

BorderRow graphRow(frmGraph& d) {
    return {d.optGB, d.cmbGBorder, d.borders.graphBorderOn, &frmGraph::BorderSettings,
            d.MSChart1->Chart().Plot().Backdrop().Frame(), keys::GraphBorder, keys::GBorderOn};
}

BorderRow legendRow(frmGraph& d) {
    return {d.optLB, d.cmbLBorder, d.borders.legendBorderOn, &frmGraph::LegBorderSettings,
            d.MSChart1->Chart().Legend().Backdrop().Frame(), keys::LegendBorder, keys::LBorderOn};
}

}  // namespace

void frmGraph::optGB_Click() { boxClicked(*this, graphRow(*this)); }
void frmGraph::optLB_Click() { boxClicked(*this, legendRow(*this)); }
void frmGraph::cmbGBorder_Click() { listClicked(*this, graphRow(*this)); }
void frmGraph::cmbLBorder_Click() { listClicked(*this, legendRow(*this)); }

namespace {

bool isFrameStyle(int style) { return style >= pc::kFrameNone && style <= pc::kFrameThickOuter; }

}  // namespace

void frmGraph::BorderSettings(int style) {
    if (!isFrameStyle(style)) return;
    MSChart1->Chart().Plot().Backdrop().Frame().SetStyle(style);
    if (platform::ExplorerBar* size = vbeGraph->Bars().Item(kBarChartSize)) size->SetState(platform::kBarCollapsed);
}

void frmGraph::LegBorderSettings(int style) {
    if (!isFrameStyle(style)) return;
    MSChart1->Chart().Legend().Backdrop().Frame().SetStyle(style);
    if (platform::ExplorerBar* size = vbeGraph->Bars().Item(kBarChartSize)) size->SetState(platform::kBarCollapsed);
}

}  // namespace graph
