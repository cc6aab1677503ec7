// The axis titles ("Graph Properties") and the Y value limits ("Graph
// Settings"): each form's Set button and the setters behind it.
#include "graph/ValueLimits.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/GridRange.h"
#include "platform/dialogs/DialogService.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

namespace graph {

namespace keys = state::keys;

// The trimmed texts go to the chart, to styling_ and to the store alike, so the three agree. Each
// key is replaced, and an empty box stores an empty title.
void frmGraph::cmdTitle_Click() {
    const QString x = txtXTitle->text().trimmed();
    const QString y = txtYTitle->text().trimmed();
    TitleSettings(x, y);
    state::ReplaceSetting(QString::fromLatin1(keys::Xtitle), x);
    state::ReplaceSetting(QString::fromLatin1(keys::Ytitle), y);
}

// Changes the chart and styling_ but stores nothing; the caller writes the settings. SetLimits
// differs, as it stores its own.
void frmGraph::TitleSettings(const QString& xTitle, const QString& yTitle) {
    ApplyTitles(Chart(), xTitle, yTitle);
    styling_.xTitle = xTitle;
    styling_.yTitle = yTitle;
}

// ReadLimitTexts checks the four texts against the chart's grid range and gives either a refusal
// to show or the limits. A refusal returns before anything changes, so chart, styling_ and store
// keep their previous limits.
void frmGraph::cmdSet_Click() {
    const auto limits = ReadLimitTexts({txtMinLim->text(), txtMaxLim->text(), txtMinDiv->text(), txtMaxDiv->text()},
                                       platform::chart::RangeOf(Chart().Grid()));
    if (const QString* refusal = std::get_if<QString>(&limits)) {
        platform::MsgBox(*refusal);
        return;
    }
    const ChartLimits& set = std::get<ChartLimits>(limits);
    SetLimits(set.minimum, set.maximum, set.divisionPerLabel, set.divisionPerTick);
}

// Calling this twice leaves two pairs for each key in the store.
void frmGraph::SetLimits(double minimum, double maximum, int divisionPerLabel, int divisionPerTick) {
    const ChartLimits limits{minimum, maximum, divisionPerLabel, divisionPerTick};
    ApplyLimits(Chart(), limits);
    styling_.limits = limits;
    appendLimits(limits);
}

// Appended, not replaced: a template's last pair of each is the one in force.
void frmGraph::appendLimits(const ChartLimits& limits) {
    // recordReplay calls this too, so a replay and the Set button write the four pairs in the same
    // order.
    state::AppendSetting(QString::fromLatin1(keys::MinLimit), LimitText(limits.minimum));
    state::AppendSetting(QString::fromLatin1(keys::MaxLimit), LimitText(limits.maximum));
    state::AppendSetting(QString::fromLatin1(keys::MinDiv), QString::number(limits.divisionPerLabel));
    state::AppendSetting(QString::fromLatin1(keys::MaxDiv), QString::number(limits.divisionPerTick));
}

}  // namespace graph
