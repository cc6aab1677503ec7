#include "import/DatabaseCommands.h"

#include "import/ExcelImport.h"
#include "import/FileChoice.h"
#include "import/ImportGlobals.h"
#include "import/ImportStops.h"
#include "import/TableLists.h"
#include "import/TableTree.h"
#include "import/frmImportShow.h"
#include "import/frmPass.h"
#include "platform/data/DataErrors.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "state/Globals.h"
#include "state/MenuLists.h"
#include "state/Settings.h"
#include "state/StepHost.h"

namespace import {

namespace {

const QString kAccessFilter = QStringLiteral("Microsoft Database |*.mdb");
const QString kExcelFilter = QStringLiteral("Microsoft Excel |*.xls");

// An Import menu command starts a further chart for the open canvas.
void startMenuImport(state::Source source) {
    state::SetSource(source);
    state::gCanvasReentered = true;
    state::Host().Hide(state::StepWindow::Canvas);
    state::Host().Hide(state::StepWindow::Designer);
    state::Host().Close(state::StepWindow::ColumnChooser);
}

// A new Access file: no password of an earlier file goes with it.
void chooseAccessFile(const QString& path) {
    state::gDataFile = path;
    gMdbFileForPassword = path;
    gMdbHasPassword = false;
    gMdbPassword.clear();
}

// The command whose Access file waits for its database password: the
// start screen's records the file as the project's once it opens, the
// Import menu's records nothing. The prompt that comes back after a wrong
// password still answers the same command.
enum class PasswordFor { StartScreen, ImportMenu };
PasswordFor passwordFor = PasswordFor::StartScreen;

// The file needs its database password: the prompt takes over.
void askForPassword(PasswordFor command) {
    passwordFor = command;
    state::Host().Close(state::StepWindow::PleaseWait);
    state::SetStep(state::Step::Password);
    ShowPasswordPrompt();
}

// A cancelled dialog leaves the start screen up.
void keepStartScreen() {
    platform::Unload<frmImportShow>();
    state::Host().ShowStartScreen();
    state::Host().RestoreMainWindow();
}

// A read the user cancelled (or one past the memory budget) ends the
// command as a cancelled dialog does.
void stopFileImport() {
    state::Host().Close(state::StepWindow::PleaseWait);
    keepStartScreen();
}

// The data view shows the tables or the sheet; the database has no tables
// to show after a workbook.
void showWorkbook() {
    frmImportShow& view = platform::Load<frmImportShow>();
    EmptyTableTree(*view.TView);
    view.ShowForSource();
}

// The failure's own account after the fixed text, so the user learns what
// is wrong with the file (no sheet named sheet1, and the sheets it has).
QString WithReason(const QString& text, const QString& reason) {
    return reason.isEmpty() ? text : text + u'\n' + reason;
}

}  // namespace

void AbandonFileImport(FileSource source, const QString& reason) {
    if (platform::IsLoaded<frmImportShow>()) platform::Load<frmImportShow>().Hide();
    platform::MsgBox(WithReason(QStringLiteral("Error occured in opening File ") + state::gDataFile, reason),
                     platform::vbInformation, QStringLiteral("Open Error"));
    state::Host().ShowStartScreen();
    state::Host().Close(state::StepWindow::PleaseWait);
    if (source == FileSource::Access)
        state::Host().HideMainWindow();
    else
        state::Host().RestoreMainWindow();
    platform::Unload<frmImportShow>();
}

void AccessCommand(platform::CommonDialog& dialog) {
    state::SetStep(state::Step::ImportShow);
    state::SetSource(state::Source::Mdb);
    state::Host().ApplyMenuList(state::menulists::SourceCommands);
    try {
        const std::optional<QString> path = AskForFile(dialog, kAccessFilter);
        if (!path) return keepStartScreen();
        chooseAccessFile(*path);
        state::Host().Hide(state::StepWindow::StartScreen);
        state::Host().MaximiseMainWindow();
        state::Host().ShowPleaseWait(QStringLiteral("Loading Please Wait...."));
        platform::Load<frmImportShow>();
        if (OpenMdbTables(state::gDataFile) == ListOutcome::Stopped) return;
        platform::Load<frmImportShow>().ShowForSource();
        state::Host().Close(state::StepWindow::PleaseWait);
        state::StoreFilename(state::gDataFile);
    } catch (const platform::VbError& failure) {
        if (TellImportStop(failure)) return stopFileImport();
        if (failure.Number() == platform::data::kErrAuthentication) return askForPassword(PasswordFor::StartScreen);
        AbandonFileImport(FileSource::Access);
    }
}

void OpenAccessWithTypedPassword(const QString& password) {
    if (OpenMdbTablesWithPassword(gMdbFileForPassword, password, ImportRun::Interactive) == ListOutcome::Stopped)
        return;
    // Once, now that the file has opened: a wrong password before it
    // recorded nothing, and the reopened project finds its file again.
    if (passwordFor == PasswordFor::StartScreen) state::StoreFilename(state::gDataFile);
}

void ExcelCommand(platform::CommonDialog& dialog) {
    state::SetStep(state::Step::ImportShow);
    state::SetSource(state::Source::Excel);
    try {
        const std::optional<QString> path = AskForFile(dialog, kExcelFilter);
        if (!path) return keepStartScreen();
        state::gDataFile = *path;
        state::Host().Hide(state::StepWindow::StartScreen);
        state::Host().MaximiseMainWindow();
        platform::Load<frmImportShow>();
        state::Host().ShowImportedTable(ImportExcelSheet(state::gDataFile));
        showWorkbook();
        state::StoreFilename(state::gDataFile);
        state::Host().ApplyMenuList(state::menulists::SourceCommands);
    } catch (const platform::VbError& failure) {
        if (TellImportStop(failure)) return stopFileImport();
        AbandonFileImport(FileSource::Excel, failure.Description());
    }
}

void ImportMdbMenuCommand(platform::CommonDialog& dialog) {
    startMenuImport(state::Source::Mdb);
    try {
        const std::optional<QString> path = AskForFile(dialog, kAccessFilter);
        if (!path) return;
        chooseAccessFile(*path);
        if (OpenMdbTables(state::gDataFile) == ListOutcome::Stopped) return;
        state::SetStep(state::Step::ImportShow);
        platform::Load<frmImportShow>().ShowForSource();
    } catch (const platform::VbError& failure) {
        if (TellImportStop(failure)) return;
        if (failure.Number() == platform::data::kErrAuthentication) return askForPassword(PasswordFor::ImportMenu);
        platform::MsgBox(QStringLiteral("Error occured in opening File ") + state::gDataFile);
    }
}

void ImportXlsMenuCommand(platform::CommonDialog& dialog) {
    startMenuImport(state::Source::Excel);
    try {
        const std::optional<QString> path = AskForFile(dialog, kExcelFilter);
        if (!path) return;
        state::gDataFile = *path;
        state::Host().ShowImportedTable(ImportExcelSheet(state::gDataFile));
        state::SetStep(state::Step::ImportShow);
        showWorkbook();
    } catch (const platform::VbError& failure) {
        if (TellImportStop(failure)) return;
        platform::MsgBox(
            WithReason(QStringLiteral("Unknown error occured in opening File ") + state::gDataFile, failure.Description()));
    }
}

void ImportOracleMenuCommand() {
    startMenuImport(state::Source::Oracle);
    state::Host().ShowLoginPane(state::LoginPane::Oracle);
}

void ImportSqlServerMenuCommand() {
    startMenuImport(state::Source::SqlServer);
    state::Host().ShowLoginPane(state::LoginPane::SqlServer);
}

}  // namespace import
