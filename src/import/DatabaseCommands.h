#pragma once
#include <QString>

namespace platform {
class CommonDialog;
}

// The Access and Excel commands of the start screen's panel and the Access,
// Excel, Oracle and SQL Server commands of the main window's File > Import
// menu (import/SourceCommands.h has the CSV and manual ones; the login
// panes' OK is import/PaneCommands.h).
namespace import {

// Start screen, MDB button: asks for the file on `dialog`, lists its tables
// in the data view (or asks for its database password) and records it.
void AccessCommand(platform::CommonDialog& dialog);
// Enter in the password prompt: the Access file that asked for it opened
// with the typed password (a wrong one brings the prompt back). When the
// start screen's command chose the file, the file is recorded as its
// command records one opened without a password; the Import menu's
// records nothing.
void OpenAccessWithTypedPassword(const QString& password);

// Start screen, XLS button: asks for the workbook and shows its sheet1.
void ExcelCommand(platform::CommonDialog& dialog);

// File > Import on a running project (`dialog`: the main window's import
// dialog). MDB and XLS fill the data view and show it over the main
// window, an Access file with a password by way of the password prompt;
// they record nothing in the store. Oracle and Sql Server show the start
// screen with their login pane.
void ImportMdbMenuCommand(platform::CommonDialog& dialog);
void ImportXlsMenuCommand(platform::CommonDialog& dialog);
void ImportOracleMenuCommand();
void ImportSqlServerMenuCommand();

enum class FileSource { Access, Excel };
// The end of an Access or Excel import that failed: "Error occured in
// opening File <gDataFile>" titled "Open Error" (with the reason on a line
// of its own when one is given), the start screen back, the data view
// closed. After an Access file the main window is hidden, after a workbook
// it stays up in its normal state.
void AbandonFileImport(FileSource source, const QString& reason = QString());

}  // namespace import
