#pragma once
#include <QString>
#include <QStringList>

namespace platform {
class CommonDialog;
}

// Project templates (.ztv: one "key:value" line per store pair) and the
// recent-projects list (temp/projects.txt: "name:path" lines, oldest first,
// at most five).
namespace shell {

inline constexpr int kRecentProjectsMax = 5;

// Reads the template's lines into the store (pairs ahead of any already
// there, lines after any in lstImport) and sets gTemplateLoaded. False,
// with nothing read, when the file cannot be opened.
bool ReadTemplateFile(const QString& path);

// Asks for a file on the main window's save dialog and writes the store to
// it. False when the dialog was cancelled, gave no name, or the file could
// not be written (the old file then stays as it was; the user is told).
bool SaveTemplateAs();

// Writes the store's pairs to `path` as template lines; false on failure.
// A template that holds a database password is written for its owner alone.
bool WriteTemplateFile(const QString& path);

// The template lines of the store: "key:value" in store order, each pair
// one line (state/TemplateLine.h: the query reads back as it was typed).
QStringList TemplateLines();

// The text after the last path separator, without a trailing "." and
// three characters (the extension); a name without one stays whole.
QString FileBaseName(const QString& path);

QString RecentProjectsPath();
bool RecentContains(const QString& templatePath, const QString& listPath);
// Appends "name:path" to the list, dropping the oldest line beyond five.
// False when the list could not be written.
bool AddRecentProject(const QString& listPath, const QString& templatePath);

// Lets the user pick a template and starts a new process of the program
// for it; a cancelled dialog or a failed start does nothing.
void OpenProjectDialog(platform::CommonDialog& dialog);

}  // namespace shell
