#include "import/DatabaseCommands.h"

#include "graph/frmAcceptData.h"
#include "import/ExcelImport.h"
#include "import/FileChoice.h"
#include "import/ImportStops.h"
#include "import/StepHost.h"
#include "import/TableLists.h"
#include "import/TableTree.h"
#include "import/frmImportShow.h"
#include "import/frmPass.h"
#include "platform/data/DataErrors.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Globals.h"
#include "shell/Settings.h"

namespace import {

namespace {

const QString kAccessFilter = QStringLiteral("Microsoft Database |*.mdb");
const QString kExcelFilter = QStringLiteral("Microsoft Excel |*.xls");

void chooseSource(shell::Source source) {
    shell::SetSource(source);
    shell::gOpeningProject = false;
}

// An Import menu command starts a further chart for the open canvas.
void startMenuImport(shell::Source source) {
    shell::SetSource(source);
    shell::gCanvasReentered = true;
    Host().HideCanvasAndDesigner();
    platform::Unload<graph::frmAcceptData>();
}

// A new Access file: no password of an earlier file goes with it.
void chooseAccessFile(const QString& path) {
    shell::gDataFile = path;
    shell::gMdbFileForPassword = path;
    shell::gMdbHasPassword = false;
    shell::gMdbPassword.clear();
}

// The file needs its database password: the prompt takes over.
void askForPassword() {
    Host().ClosePleaseWait();
    shell::SetStep(shell::Step::Password);
    ShowPasswordPrompt();
}

// A cancelled dialog leaves the start screen up.
void keepStartScreen() {
    platform::Unload<frmImportShow>();
    Host().ShowStartScreen();
    Host().RestoreMainWindow();
}

// A read the user cancelled (or one past the memory budget) ends the
// command as a cancelled dialog does.
void stopFileImport() {
    Host().ClosePleaseWait();
    keepStartScreen();
}

// The data view shows the tables or the sheet; the database has no tables
// to show after a workbook.
void showWorkbook() {
    frmImportShow& view = platform::Load<frmImportShow>();
    EmptyTableTree(*view.TView);
    view.ShowForSource();
}

}  // namespace

void AbandonFileImport(FileSource source) {
    if (platform::IsLoaded<frmImportShow>()) platform::Load<frmImportShow>().Hide();
    platform::MsgBox(QStringLiteral("Error occured in opening File ") + shell::gDataFile, platform::vbInformation,
                     QStringLiteral("Open Error"));
    Host().ShowStartScreen();
    Host().ClosePleaseWait();
    if (source == FileSource::Access)
        Host().HideMainWindow();
    else
        Host().RestoreMainWindow();
    platform::Unload<frmImportShow>();
}

void AccessCommand(platform::CommonDialog& dialog) {
    shell::SetStep(shell::Step::ImportShow);
    chooseSource(shell::Source::Mdb);
    Host().DisableOpenMenus();
    try {
        const std::optional<QString> path = AskForFile(dialog, kAccessFilter);
        if (!path) return keepStartScreen();
        chooseAccessFile(*path);
        Host().HideStartScreen();
        Host().MaximiseMainWindow();
        Host().ShowPleaseWait(QStringLiteral("Loading Please Wait...."));
        platform::Load<frmImportShow>();
        if (OpenMdbTables(shell::gDataFile) == ListOutcome::Stopped) return;
        platform::Load<frmImportShow>().ShowForSource();
        Host().ClosePleaseWait();
        shell::StoreFilename(shell::gDataFile);
    } catch (const platform::VbError& failure) {
        if (TellImportStop(failure)) return stopFileImport();
        if (failure.Number() == platform::data::kErrAuthentication) return askForPassword();
        AbandonFileImport(FileSource::Access);
    }
}

void ExcelCommand(platform::CommonDialog& dialog) {
    shell::SetStep(shell::Step::ImportShow);
    chooseSource(shell::Source::Excel);
    try {
        const std::optional<QString> path = AskForFile(dialog, kExcelFilter);
        if (!path) return keepStartScreen();
        shell::gDataFile = *path;
        Host().HideStartScreen();
        Host().MaximiseMainWindow();
        platform::Load<frmImportShow>();
        ImportExcelSheet(shell::gDataFile);
        showWorkbook();
        shell::StoreFilename(shell::gDataFile);
        Host().DisableOpenMenus();
    } catch (const platform::VbError& failure) {
        if (TellImportStop(failure)) return stopFileImport();
        AbandonFileImport(FileSource::Excel);
    }
}

void ImportMdbMenuCommand(platform::CommonDialog& dialog) {
    startMenuImport(shell::Source::Mdb);
    try {
        const std::optional<QString> path = AskForFile(dialog, kAccessFilter);
        if (!path) return;
        chooseAccessFile(*path);
        if (OpenMdbTables(shell::gDataFile) == ListOutcome::Stopped) return;
        shell::SetStep(shell::Step::ImportShow);
        platform::Load<frmImportShow>().ShowForSource();
    } catch (const platform::VbError& failure) {
        if (TellImportStop(failure)) return;
        if (failure.Number() == platform::data::kErrAuthentication) return askForPassword();
        platform::MsgBox(QStringLiteral("Error occured in opening File ") + shell::gDataFile);
    }
}

void ImportXlsMenuCommand(platform::CommonDialog& dialog) {
    startMenuImport(shell::Source::Excel);
    try {
        const std::optional<QString> path = AskForFile(dialog, kExcelFilter);
        if (!path) return;
        shell::gDataFile = *path;
        ImportExcelSheet(shell::gDataFile);
        shell::SetStep(shell::Step::ImportShow);
        showWorkbook();
    } catch (const platform::VbError& failure) {
        if (TellImportStop(failure)) return;
        platform::MsgBox(QStringLiteral("Unknown error occured in opening File ") + shell::gDataFile);
    }
}

void ImportOracleMenuCommand() {
    startMenuImport(shell::Source::Oracle);
    Host().ShowLoginPane(LoginPane::Oracle);
}

void ImportSqlServerMenuCommand() {
    startMenuImport(shell::Source::SqlServer);
    Host().ShowLoginPane(LoginPane::SqlServer);
}

}  // namespace import
