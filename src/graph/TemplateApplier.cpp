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
#include "platform/runtime/WaitingWork.h"
#include "platform/widgets/ShownText.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"

#include <exception>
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

// What a replay that failed tells, once its wait is over; a cancelled
// one has nothing to tell.
void tellFailure(const std::exception_ptr& failure, const ReplayState& state) {
    try {
        std::rethrow_exception(failure);
    } catch (const BadTemplateValue& bad) {
        abandon(badValue(bad));
    } catch (const replay::ReplayFailure& refused) {
        abandon({refused.Message(), platform::vbCritical});
    } catch (const platform::VbError& error) {
        if (import::TellImportStop(error)) {
            import::AbortTemplateImport();
        } else {
            const std::optional<FailureMessage> message =
                state.armed ? sourceFailure(state, error.Number()) : std::nullopt;
            abandon(message ? *message : otherFailure(error));
        }
    } catch (const std::bad_alloc&) {
        import::TellImportStop(platform::OutOfMemoryError());
        import::AbortTemplateImport();
    }
}

bool isCancel(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const platform::VbError& error) {
        return error.Number() == data::kErrCancelled;
    } catch (...) {
        return false;
    }
}

}  // namespace

void ApplyTemplate() {
    ReplayState state;
    std::exception_ptr failure;
    {
        // One wait from the data's read to the designer shown: the
        // please-wait window keeps its Cancel all the while, between the
        // read and the fill too, and a press at any moment of it counts.
        platform::WaitSpan wait;
        try {
            // A reader that stops has told its failure and gone back to the
            // start screen itself.
            if (replay::ReimportData(state) == replay::Reimport::Done) {
                rebuild(state);
                // Pressed after the last piece of work, while the designer
                // was laid out: the project goes as at any other moment.
                if (wait.Cancelled()) data::FailCancelled();
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // A Cancel tells nothing: the project and its memory go before the
        // wait ends.
        if (failure && isCancel(failure)) {
            import::AbortTemplateImport();
            failure = nullptr;
        }
    }
    // A message comes once the wait is over.
    if (failure) tellFailure(failure, state);
    // Whichever way the replay ended, its please-wait window goes last.
    state::Host().Close(state::StepWindow::PleaseWait);
}

}  // namespace graph
