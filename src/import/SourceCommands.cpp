/*
 * Turns a choice of CSV or manual data into the source, step and windows the import goes on from.
 * The two start-screen commands also set the step and close the start screen; the two menu
 * commands mark the canvas as re-entered and leave the step alone. Both CSV commands share one
 * file question, whose answer travels on in gCsvFile, and end at the delimiter prompt. The source
 * is set before that question, so it stays CSV after a cancel.
 */
#include "import/SourceCommands.h"

#include "import/FileChoice.h"
#include "import/ImportGlobals.h"
#include "import/frmDelimeter.h"
#include "import/frmManual.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/VbError.h"
#include "state/Globals.h"
#include "state/MenuLists.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"

namespace import {

namespace {

// Labels and patterns alternate between the bars, so a further entry needs both.
constexpr char kCsvFilter[] = "CSV |*.csv|All Files | *.*";

// Takes the chosen file as gCsvFile; false when the user cancelled.
bool askForCsvFile(platform::CommonDialog& dialog) {
    const std::optional<QString> path = AskForFile(dialog, QString::fromLatin1(kCsvFilter));
    // A cancel keeps the file chosen earlier in gCsvFile.
    if (!path) return false;
    gCsvFile = *path;
    return true;
}

void showDelimiterPrompt() { state::Host().ShowCentered(platform::Load<frmDelimeter>(false)); }

}  // namespace

void CsvCommand(platform::CommonDialog& dialog) {
    state::SetSource(state::Source::Csv);
    try {
        if (!askForCsvFile(dialog)) return;
        // Reached only with a file chosen: a cancel leaves the store, the step and the start
        // screen as they were.
        state::StoreFilename(gCsvFile);
        state::StoreProvider(QString::fromLatin1(state::keys::ProviderCsv));
        state::Host().Close(state::StepWindow::StartScreen);
        state::SetStep(state::Step::Delimiter);
        state::Host().ApplyMenuList(state::menulists::SourceCommands);
        showDelimiterPrompt();
    } catch (const platform::VbError&) {
        platform::MsgBox(QStringLiteral("Error occured in opening File") + gCsvFile);
    }
}

void ManualCommand() {
    state::SetStep(state::Step::Manual);
    state::SetSource(state::Source::Manual);
    state::Host().Close(state::StepWindow::StartScreen);
    state::Host().MaximiseMainWindow();
    state::Host().Hide(state::StepWindow::ColumnChooser);
    state::Host().ShowCentered(platform::Load<frmManual>(false));
    state::Host().ApplyMenuList(state::menulists::SourceCommands);
}

void ImportCsvMenuCommand(platform::CommonDialog& dialog) {
    state::SetSource(state::Source::Csv);
    state::gCanvasReentered = true;
    state::Host().Hide(state::StepWindow::Canvas);
    state::Host().Hide(state::StepWindow::Designer);
    state::Host().Close(state::StepWindow::ColumnChooser);
    try {
        if (!askForCsvFile(dialog)) return;
        platform::Load<frmDelimeter>(false);
        // A manual grid still on screen from an earlier command would otherwise stand beside the
        // prompt.
        platform::Load<frmManual>(false).Hide();
        state::Host().ApplyMenuList(state::menulists::SourceCommands);
        showDelimiterPrompt();
    } catch (const platform::VbError&) {
        platform::MsgBox(QStringLiteral("Unknown error occured in opening File ") + gCsvFile);
    }
}

// Unlike ManualCommand, sets no step and applies no menu list.
void ImportManualMenuCommand() {
    state::SetSource(state::Source::Manual);
    state::gCanvasReentered = true;
    state::Host().ShowCentered(platform::Load<frmManual>(false));
}

}  // namespace import
