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

frmGraph::BorderRowControls frmGraph::borderRow(FramePlace place) {
    if (place == FramePlace::Graph)
        return {optGB, cmbGBorder, &frmGraph::BorderSettings, styling_.graphBorder, keys::GraphBorder, keys::GBorderOn};
    return {optLB, cmbLBorder, &frmGraph::LegBorderSettings, styling_.legendBorder, keys::LegendBorder, keys::LBorderOn};
}

// One pair per key, at the store's end: the style first, then the switch.
// The styling keeps the row as stored; the legend row keeps a style only
// while it is on (its stored style counts for nothing else).
void frmGraph::storeBorder(FramePlace place, int style, bool on) {
    const BorderRowControls row = borderRow(place);
    row.styling.on = on;
    if (on || place == FramePlace::Graph) row.styling.style = style;
    else row.styling.style.reset();
    writeBorderPairs(place, style, on);
}

void frmGraph::writeBorderPairs(FramePlace place, int style, bool on) {
    const BorderRowControls row = borderRow(place);
    if (place == FramePlace::Graph) markGraphBorderAsFrame();
    const QString styleKey = QString::fromLatin1(row.styleKey);
    const QString onKey = QString::fromLatin1(row.onKey);
    state::PurgeSetting(styleKey);
    state::AppendSetting(styleKey, QString::number(style));
    state::PurgeSetting(onKey);
    state::AppendSetting(onKey, keys::Bool(on));
}

void frmGraph::markGraphBorderAsFrame() {
    state::ReplaceSetting(QString::fromLatin1(keys::GBorderFrame), keys::Bool(true));
}

void frmGraph::borderBoxClicked(FramePlace place) {
    const BorderRowControls row = borderRow(place);
    switch (row.box->Value()) {
    case 1: {
        row.styles->setEnabled(true);
        const int style = row.styles->ListIndex();
        (this->*row.setter)(style);
        storeBorder(place, style, true);
        break;
    }
    case 0:
        row.styles->setEnabled(false);
        ApplyFrame(Chart(), place, pc::kFrameNone);
        storeBorder(place, 0, false);
        // Back to "None": the list's own click stores the same pair again.
        row.styles->SetListIndex(0);
        break;
    default: break;
    }
}

void frmGraph::borderListClicked(FramePlace place) {
    const BorderRowControls row = borderRow(place);
    const int style = row.styles->ListIndex();
    if (row.styling.on.value_or(false)) {
        (this->*row.setter)(style);
        storeBorder(place, style, true);
    } else {
        storeBorder(place, 0, false);
    }
}

void frmGraph::optGB_Click() { borderBoxClicked(FramePlace::Graph); }
void frmGraph::optLB_Click() { borderBoxClicked(FramePlace::Legend); }
void frmGraph::cmbGBorder_Click() { borderListClicked(FramePlace::Graph); }
void frmGraph::cmbLBorder_Click() { borderListClicked(FramePlace::Legend); }

void frmGraph::BorderSettings(int style) {
    if (!ApplyFrame(Chart(), FramePlace::Graph, style)) return;
    styling_.graphBorder.style = style;
    foldChartSizeBar();
}

void frmGraph::LegBorderSettings(int style) {
    if (!ApplyFrame(Chart(), FramePlace::Legend, style)) return;
    styling_.legendBorder.style = style;
    foldChartSizeBar();
}

void frmGraph::foldChartSizeBar() {
    if (platform::ExplorerBar* size = vbeGraph->Bars().Item(kBarChartSize)) size->SetState(platform::kBarCollapsed);
}

}  // namespace graph
