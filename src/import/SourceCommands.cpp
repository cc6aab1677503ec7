#include "import/SourceCommands.h"

#include "graph/frmAcceptData.h"
#include "import/FileChoice.h"
#include "import/ImportGlobals.h"
#include "import/StepHost.h"
#include "import/frmDelimeter.h"
#include "import/frmManual.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/VbError.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

namespace import {

namespace {

constexpr char kCsvFilter[] = "CSV |*.csv|All Files | *.*";

// Takes the chosen file as gCsvFile; false when the user cancelled.
bool askForCsvFile(platform::CommonDialog& dialog) {
    const std::optional<QString> path = AskForFile(dialog, QString::fromLatin1(kCsvFilter));
    if (!path) return false;
    gCsvFile = *path;
    return true;
}

void showDelimiterPrompt() { Host().ShowCentered(platform::Load<frmDelimeter>(false)); }

}  // namespace

void CsvCommand(platform::CommonDialog& dialog) {
    state::SetSource(state::Source::Csv);
    state::gOpeningProject = false;
    try {
        if (!askForCsvFile(dialog)) return;
        state::StoreFilename(gCsvFile);
        state::StoreProvider(QString::fromLatin1(state::keys::ProviderCsv));
        Host().CloseStartScreen();
        state::SetStep(state::Step::Delimiter);
        Host().DisableOpenMenus();
        showDelimiterPrompt();
    } catch (const platform::VbError&) {
        platform::MsgBox(QStringLiteral("Error occured in opening File") + gCsvFile);
    }
}

void ManualCommand() {
    state::SetStep(state::Step::Manual);
    state::SetSource(state::Source::Manual);
    state::gOpeningProject = false;
    Host().CloseStartScreen();
    Host().MaximiseMainWindow();
    if (platform::IsLoaded<graph::frmAcceptData>()) platform::Load<graph::frmAcceptData>(false).Hide();
    Host().ShowCentered(platform::Load<frmManual>(false));
    Host().DisableOpenMenus();
}

void ImportCsvMenuCommand(platform::CommonDialog& dialog) {
    state::SetSource(state::Source::Csv);
    state::gCanvasReentered = true;
    Host().HideCanvasAndDesigner();
    platform::Unload<graph::frmAcceptData>();
    try {
        if (!askForCsvFile(dialog)) return;
        platform::Load<frmDelimeter>(false);
        platform::Load<frmManual>(false).Hide();
        Host().DisableOpenMenus();
        showDelimiterPrompt();
    } catch (const platform::VbError&) {
        platform::MsgBox(QStringLiteral("Unknown error occured in opening File ") + gCsvFile);
    }
}

void ImportManualMenuCommand() {
    state::SetSource(state::Source::Manual);
    state::gCanvasReentered = true;
    Host().ShowCentered(platform::Load<frmManual>(false));
}

}  // namespace import
