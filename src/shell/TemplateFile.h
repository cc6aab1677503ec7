#pragma once
#include "platform/files/TextFile.h"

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
// The largest recent-projects list read: far more than five names and
// paths (or a list edited by hand) take. A larger file is no list of ours
// and is taken for an empty list, never read whole into memory; the next
// project saved replaces it.
inline constexpr qint64 kRecentProjectsFileLimit = qint64{1} << 20;

// The largest project file the program saves, and so the largest it opens:
// 64 MB. A query of 10 MB takes at most 20 MB of it (its line breaks and
// backslashes written as two characters each), which leaves room for the
// rest of the project; a larger file is no project of ours and is refused
// before it is read, instead of being read whole into memory.
inline constexpr qint64 kProjectFileLimit = qint64{64} << 20;
inline constexpr int kProjectFileLimitMB = 64;

// Reads the template's lines into the store (pairs ahead of any already
// there, lines after any in lstImport) and sets gTemplateLoaded. Anything
// but Ok, with nothing read, when the file cannot be opened or is larger
// than kProjectFileLimit (TooLarge).
platform::FileStatus ReadTemplateFile(const QString& path);

// Asks for a file on the main window's save dialog and writes the store to
// it. False when the dialog was cancelled, gave no name, or the file could
// not be written (the old file then stays as it was; the user is told).
bool SaveTemplateAs();

// Writes the store's pairs to `path` as template lines; false on failure,
// and when they would make a file larger than kProjectFileLimit (nothing is
// written then). A template that holds a database password is written for
// its owner alone.
bool WriteTemplateFile(const QString& path);

// Whether the store's pairs fit into a project file of kProjectFileLimit.
bool ProjectFits();

// The template lines of the store: "key:value" in store order, each pair
// one line (state/TemplateLine.h: the query reads back as it was typed).
QStringList TemplateLines();

// The text after the last path separator, without a trailing "." and
// three characters (the extension); a name without one stays whole.
QString FileBaseName(const QString& path);

QString RecentProjectsPath();
// The list's lines, read no further than kRecentProjectsFileLimit.
platform::TextReadResult ReadRecentProjects(const QString& listPath);
bool RecentContains(const QString& templatePath, const QString& listPath);
// Appends "name:path" to the list, dropping the oldest line beyond five.
// False when the list could not be written.
bool AddRecentProject(const QString& listPath, const QString& templatePath);

// Lets the user pick a template and starts a new process of the program
// for it; a cancelled dialog or a failed start does nothing.
void OpenProjectDialog(platform::CommonDialog& dialog);

}  // namespace shell
