// A reopened project's styling on the designer: the chart takes it whole,
// the panels show it, and the store records what the panels' controls
// record when they take the stored settings.
#include "graph/BoxNumbers.h"
#include "graph/GraphGlobals.h"
#include "graph/StylingCodec.h"
#include "graph/ValueLimits.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/GridRange.h"
#include "platform/dialogs/DialogService.h"
#include "platform/drawing/Colors.h"
#include "platform/widgets/PictureButton.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

namespace graph {

namespace keys = state::keys;
namespace pc = platform::chart;

namespace {

void replace(const char* key, const QString& value) { state::ReplaceSetting(QString::fromLatin1(key), value); }
void append(const char* key, int code) { state::AppendSetting(QString::fromLatin1(key), QString::number(code)); }

// Whether putting the styling on sets a frame style (which folds the
// "Chart Size" bar): a border row that is off sets none's, one that is on
// its own, and the graph border's stored style counts on its own too.
bool setsAFrame(const ChartStyling& s) {
    const auto isStyle = [](const std::optional<int>& style) { return style && *style >= 0 && *style <= 4; };
    for (const BorderStyling* row : {&s.legendBorder, &s.graphBorder})
        if (row->on && (!*row->on || isStyle(row->style))) return true;
    return isStyle(s.graphBorder.style);
}

}  // namespace

void frmGraph::ReplayStyling(const ChartStyling& read) {
    ChartStyling stored = read;
    // Limits the chart cannot draw (an older project may keep a maximum of
    // 1e308, which Set now refuses) would leave it blank: the chart keeps
    // its automatic scale, and the project forgets them, so that it is
    // saved as it is drawn.
    const bool undrawableLimits =
        stored.limits && LimitsRefusal(*stored.limits, pc::RangeOf(Chart().Grid())).has_value();
    if (undrawableLimits) {
        stored.limits.reset();
        for (const char* key : {keys::MinLimit, keys::MaxLimit, keys::MinDiv, keys::MaxDiv})
            state::PurgeSetting(QString::fromLatin1(key));
    }
    recordReplay(stored);
    // A project whose labels were set on a pie is one of a pie.
    if (stored.pieLabels) gIsPie = true;
    LabelState labelState = labels();
    const LabelRefusals refused = ApplyStyling(stored, Chart(), labelState);
    Overlay(styling_, stored);
    if (stored.pieLabels || stored.valueLabels) {
        dataShown = labelState.shown;
        showVal = dataShown && !isPie;
        pieValsShown = dataShown && isPie;
    }
    showStyling();
    // The limit boxes show the scale the chart uses.
    if (undrawableLimits) ShowAxisLimits();
    if (setsAFrame(stored)) foldChartSizeBar();
    if (stored.view) picRotate->setEnabled(true);
    if (refused.values) platform::MsgBox(QStringLiteral("Unable to Show Data"));
    if (refused.percentages) platform::MsgBox(QStringLiteral("Pie Chart is not Selected"));
}

// The pairs in the order the controls write them: the orientation, the two
// style pairs the values' and the Z title's style setters append, the
// legend, a grid or the second axis whose box changes, "Show Data" when
// its box changes (under the key of the chart the designer shows), the
// border rows, and the four limits appended.
void frmGraph::recordReplay(const ChartStyling& s) {
    if (s.seriesInRows) replace(keys::GraphMode, keys::Bool(*s.seriesInRows));
    if (const std::optional<int> style = s.Font(FontPart::TitleZ).style) append(keys::StyleTitleZ, *style);
    if (const std::optional<int> style = s.Font(FontPart::Values).style) append(keys::ValsStyle, *style);
    replace(keys::Legend, keys::Bool(s.legend));
    const struct {
        const std::optional<bool>& setting;
        const platform::VbCheckBox* box;
        const char* key;
        QString on, off;
    } boxes[] = {{s.grids[pc::kAxisX], chkXgrid, keys::XGrid, QStringLiteral("1"), QStringLiteral("0")},
                 {s.grids[pc::kAxisY], chkYgrid, keys::YGrid, QStringLiteral("1"), QStringLiteral("0")},
                 {s.grids[pc::kAxisY2], chkY2grid, keys::Y2Grid, QStringLiteral("1"), QStringLiteral("0")},
                 {s.grids[pc::kAxisZ], chkZGrid, keys::ZGrid, QStringLiteral("1"), QStringLiteral("0")},
                 {s.secondYAxis, chkYaxis, keys::Y2Axis, keys::Bool(true), keys::Bool(false)}};
    for (const auto& b : boxes)
        if (b.setting && b.box->Value() != (*b.setting ? 1 : 0)) replace(b.key, *b.setting ? b.on : b.off);
    int shown = chkData->Value();
    for (const std::optional<bool>& setting : {s.pieLabels, s.valueLabels}) {
        if (!setting || shown == (*setting ? 1 : 0)) continue;
        shown = *setting ? 1 : 0;
        replace(isPie ? keys::DataPie : keys::DataBar, keys::Bool(*setting));
    }
    for (FramePlace place : {FramePlace::Legend, FramePlace::Graph}) {
        const BorderRowControls row = borderRow(place);
        const BorderStyling& stored = place == FramePlace::Graph ? s.graphBorder : s.legendBorder;
        if (!stored.on) continue;
        if (!*stored.on) {
            // An unticked graph border's style is the plot's frame (one a
            // border colour brought, or none): kept, as the chart has it.
            writeBorderPairs(place, stored.style.value_or(0), false);
            continue;
        }
        // Ticking the box stores the list's style as it stands; choosing
        // the stored one (none for -1) stores that.
        if (row.box->Value() != 1) writeBorderPairs(place, row.styles->ListIndex(), true);
        if (stored.style.value_or(-1) >= 0) writeBorderPairs(place, *stored.style, true);
    }
    if (s.limits) appendLimits(*s.limits);
}

// Every control a setting of the styling names shows it; the others stay.
void frmGraph::showStyling() {
    const ChartStyling& s = styling_;
    if (s.seriesInRows) {
        (*s.seriesInRows ? optColRow : optRowCol)->setChecked(true);
        optdef->SetValue(false);
        graphModeText = keys::Bool(*s.seriesInRows);
    }
    (s.legend ? optLegendOn : optLegendOff)->setChecked(true);
    platform::VbCheckBox* const grids[] = {chkXgrid, chkYgrid, chkY2grid, chkZGrid};
    for (int axis = 0; axis < pc::kAxisCount; ++axis)
        if (s.grids[axis]) grids[axis]->ShowValue(*s.grids[axis] ? 1 : 0);
    if (s.secondYAxis) chkYaxis->ShowValue(*s.secondYAxis ? 1 : 0);
    if (s.pieLabels || s.valueLabels) chkData->ShowValue(dataShown ? 1 : 0);
    for (FramePlace place : {FramePlace::Legend, FramePlace::Graph}) {
        const BorderRowControls row = borderRow(place);
        if (!row.styling.on) continue;
        const bool on = *row.styling.on;
        row.box->ShowValue(on ? 1 : 0);
        // A list that already shows the entry keeps its text ("None" while
        // no entry was ever chosen).
        if (const int entry = on ? row.styling.style.value_or(-1) : 0; row.styles->currentIndex() != entry)
            row.styles->setCurrentIndex(entry);
        row.styles->setEnabled(on);
    }
    for (const ColourRow& row : ColourRows()) {
        if (!row.element) continue;
        const ChartElement element = *row.element;
        if (s.Colour(element))
            (this->*row.box)->setText(HexColour(platform::FromQColor(*s.Colour(element))));
        else if (HasFill(element) && s.Fill(element) == false)
            (this->*row.box)->clear();  // emptied, which took the fill away
    }
    if (!s.xTitle.isEmpty() || !s.yTitle.isEmpty()) {
        txtXTitle->setText(s.xTitle);
        txtYTitle->setText(s.yTitle);
    }
    if (s.limits) ShowYScale(*s.limits);
}

}  // namespace graph
