#include "import/SourceCommands.h"

#include "graph/frmAcceptData.h"
#include "import/FileChoice.h"
#include "import/StepHost.h"
#include "import/frmDelimeter.h"
#include "import/frmManual.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/VbError.h"
#include "shell/Globals.h"
#include "shell/Settings.h"
#include "shell/StoreKeys.h"

namespace import {

namespace {

constexpr char kCsvFilter[] = "CSV |*.csv|All Files | *.*";

// Takes the chosen file as gCsvFile; false when the user cancelled.
bool askForCsvFile(platform::CommonDialog& dialog) {
    const std::optional<QString> path = AskForFile(dialog, QString::fromLatin1(kCsvFilter));
    if (!path) return false;
    shell::gCsvFile = *path;
    return true;
}

void showDelimiterPrompt() { Host().ShowCentered(platform::Load<frmDelimeter>(false)); }

}  // namespace

void CsvCommand(platform::CommonDialog& dialog) {
    shell::SetSource(shell::Source::Csv);
    shell::gOpeningProject = false;
    try {
        if (!askForCsvFile(dialog)) return;
        shell::StoreFilename(shell::gCsvFile);
        shell::StoreProvider(QString::fromLatin1(shell::keys::ProviderCsv));
        Host().CloseStartScreen();
        shell::SetStep(shell::Step::Delimiter);
        Host().DisableOpenMenus();
        showDelimiterPrompt();
    } catch (const platform::VbError&) {
        platform::MsgBox(QStringLiteral("Error occured in opening File") + shell::gCsvFile);
    }
}

void ManualCommand() {
    shell::SetStep(shell::Step::Manual);
    shell::SetSource(shell::Source::Manual);
    shell::gOpeningProject = false;
    Host().CloseStartScreen();
    Host().MaximiseMainWindow();
    if (platform::IsLoaded<graph::frmAcceptData>()) platform::Load<graph::frmAcceptData>(false).Hide();
    Host().ShowCentered(platform::Load<frmManual>(false));
    Host().DisableOpenMenus();
}

void ImportCsvMenuCommand(platform::CommonDialog& dialog) {
    shell::SetSource(shell::Source::Csv);
    shell::gCanvasReentered = true;
    Host().HideCanvasAndDesigner();
    platform::Unload<graph::frmAcceptData>();
    try {
        if (!askForCsvFile(dialog)) return;
        platform::Load<frmDelimeter>(false);
        platform::Load<frmManual>(false).Hide();
        Host().DisableOpenMenus();
        showDelimiterPrompt();
    } catch (const platform::VbError&) {
        platform::MsgBox(QStringLiteral("Unknown error occured in opening File ") + shell::gCsvFile);
    }
}

void ImportManualMenuCommand() {
    shell::SetSource(shell::Source::Manual);
    shell::gCanvasReentered = true;
    Host().ShowCentered(platform::Load<frmManual>(false));
}

}  // namespace import
