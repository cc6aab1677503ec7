#include "import/SourceCommands.h"

#include "graph/frmAcceptData.h"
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

// Shows the open dialog with only its filter and cancel error set (it keeps
// the file name of its last use) and takes the chosen file as gCsvFile.
// False when the user cancelled.
bool askForCsvFile(platform::CommonDialog& dialog) {
    dialog.CancelError = true;
    dialog.Filter = QString::fromLatin1(kCsvFilter);
    try {
        dialog.ShowOpen();
    } catch (const platform::VbError& e) {
        if (e.Number() == platform::kErrCancel) return false;
        throw;
    }
    if (dialog.FileName.isEmpty()) return false;
    shell::gCsvFile = dialog.FileName;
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
