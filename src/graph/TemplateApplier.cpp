#include "graph/TemplateApplier.h"

#include "graph/StylingCodec.h"
#include "graph/TemplateSteps.h"
#include "graph/TemplateValues.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "import/CsvImport.h"
#include "import/ImportStops.h"
#include "platform/data/DataErrors.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "platform/widgets/ShownText.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"

#include <optional>

namespace graph {

namespace keys = state::keys;
namespace data = platform::data;
using replay::ReplayState;

namespace {

const QString kTitle = QStringLiteral("Import Error");

struct FailureMessage {
    QString text;
    int icon;
};

// A failure of the data source, told by the provider and the failure
// code, then by the data file's tail; the first row that matches speaks.
std::optional<FailureMessage> sourceFailure(const ReplayState& state, long code) {
    const char* const changedLogin = "Username/Password Might have been changed! Can't Import";
    const struct {
        const char* provider;
        long code;
        const char* message;
    } servers[] = {
        {keys::ProviderOracle, data::kErrGeneralFailure, "Oracle Service Error! Can't Import"},
        {keys::ProviderOracle, data::kErrAuthentication, changedLogin},
        {keys::ProviderSqlServer, data::kErrGeneralFailure, "SQL Server Service Error! Can't Import"},
        {keys::ProviderSqlServer, data::kErrAuthentication, changedLogin},
    };
    for (const auto& row : servers)
        if (state.provider == QLatin1String(row.provider) && code == row.code)
            return FailureMessage{QString::fromLatin1(row.message), platform::vbCritical};
    if (state.tail == QLatin1String("mdb"))
        return FailureMessage{QStringLiteral("Error occured Reading MDB File ") + state::gDataFile,
                              platform::vbInformation};
    if (state.tail == QLatin1String("xls"))
        return FailureMessage{QStringLiteral("Error occured Reading XLS File ") + state::gDataFile,
                              platform::vbInformation};
    return std::nullopt;
}

// Any other failure: the replay cannot finish, and the user learns why.
FailureMessage otherFailure(const platform::VbError& failure) {
    QString text = QStringLiteral("Error occured Opening the Project, Can't Import");
    if (!failure.Description().isEmpty()) text += QLatin1Char('\n') + failure.Description();
    return {text, platform::vbCritical};
}

FailureMessage badValue(const BadTemplateValue& bad) {
    if (bad.Text().trimmed().isEmpty())
        return {QStringLiteral("No %1 in the Project File, Can't Import").arg(bad.Key()), platform::vbCritical};
    return {QStringLiteral("Invalid %1 \"%2\" in the Project File, Can't Import")
                .arg(platform::ShownText(bad.Key()), platform::ShownText(bad.Text())),
            platform::vbCritical};
}

// After the message: back to the start screen with the project's windows
// closed, the designer without its quit question.
void abandon(const FailureMessage& message) {
    platform::MsgBox(message.text, platform::vbOKOnly | message.icon, kTitle);
    import::AbortTemplateImport();
}

// Where the user stands after Plot: the chooser hidden and ready to plot
// again, the designer maximised.
void finish(frmGraph& designer) {
    state::Host().Hide(state::StepWindow::StartScreen);
    frmAcceptData& chooser = platform::Load<frmAcceptData>(false);
    chooser.Hide();
    chooser.cmdPlot->setEnabled(true);
    designer.SetWindowState(platform::vbMaximized);
    designer.Show();
    replay::HideDataView();
}

// Once the data is back: the chart rebuilt, the settings replayed, the
// designer shown.
void rebuild(const ReplayState& state) {
    replay::SetGraphTypeFlags();
    replay::ShowReplayProgress();
    frmGraph& designer = platform::Load<frmGraph>(false);
    replay::RebuildGraph(designer, state);
    designer.ReplayStyling(DecodeStyling(state::Store().lstImport));
    finish(designer);
}

}  // namespace

void ApplyTemplate() {
    ReplayState state;
    try {
        // A reader that stops has told its failure and gone back to the
        // start screen itself.
        if (replay::ReimportData(state) == replay::Reimport::Done) rebuild(state);
    } catch (const BadTemplateValue& bad) {
        abandon(badValue(bad));
    } catch (const replay::ReplayFailure& failure) {
        abandon({failure.Message(), platform::vbCritical});
    } catch (const platform::VbError& failure) {
        if (import::TellImportStop(failure)) {
            import::AbortTemplateImport();
        } else {
            const std::optional<FailureMessage> message =
                state.armed ? sourceFailure(state, failure.Number()) : std::nullopt;
            abandon(message ? *message : otherFailure(failure));
        }
    } catch (const std::bad_alloc&) {
        import::TellImportStop(platform::OutOfMemoryError());
        import::AbortTemplateImport();
    }
    // Whichever way the replay ended, its please-wait window goes last.
    state::Host().Close(state::StepWindow::PleaseWait);
}

}  // namespace graph
