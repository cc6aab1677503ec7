/*
 * Turns the settings store into a project file and back, and keeps the short list of recently
 * saved projects. Saving runs in one direction: pairs become text lines, the lines are measured
 * against the size limit, and only then is the file written and the recent list updated. Reading
 * feeds each line through the same line format into the store. The size check and the write both
 * build their lines with TemplateLines, so they judge the same text. Opening from the dialog
 * leaves this process's store alone and starts another process instead.
 */
#include "shell/TemplateFile.h"

#include "import/ManualGridFiles.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/forms/FormRegistry.h"
#include "platform/process/ProcessService.h"
#include "platform/runtime/VbError.h"
#include "shell/MDImain.h"
#include "shell/MenuSwitching.h"
#include "shell/ShellGlobals.h"
#include "state/Globals.h"
#include "state/MenuLists.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"
#include "state/TemplateLine.h"


namespace shell {

namespace {

// Shared by the failures of the grid file, the template and the recent list, so each names the
// path that could not be written.
void reportUnwritable(const QString& path) {
    platform::MsgBox(QStringLiteral("Error occured in opening File ") + path);
}

// A password key with an empty value does not count, so a project whose login was left blank keeps
// the usual file permissions.
bool holdsPassword() {
    const QStringList passwordKeys = {QLatin1String(state::keys::Password), QLatin1String(state::keys::OraPass),
                                      QLatin1String(state::keys::SQLPass)};
    const state::SettingsStore& store = state::Store();
    for (int i = 0; i < store.PairCount(); ++i)
        if (passwordKeys.contains(store.lstRef[i]) && !store.lstVars[i].isEmpty()) return true;
    return false;
}

// The size of the file the lines make (UTF-8, CR LF after each).
qint64 fileBytes(const QStringList& lines) {
    // Counted in 64 bits and in encoded bytes, not characters: the line "a:é" is three characters
    // but 4 bytes in UTF-8, plus 2 for the line end, so it adds 6.
    qint64 bytes = 0;
    for (const QString& line : lines) bytes += QStringView(line).toUtf8().size() + 2;
    return bytes;
}

}  // namespace

platform::FileStatus ReadTemplateFile(const QString& path) {
    const auto read = platform::ReadTextLines(path, kProjectFileLimit);
    // Leaving here keeps both the store and gTemplateLoaded as they were.
    if (read.status != platform::FileStatus::Ok) return read.status;
    gTemplateLoaded = true;
    state::SettingsStore& store = state::Store();
    // The insert position moves on only when a line was stored as a pair, so the pairs keep the
    // file's order without gaps. If the second of three lines is not stored, the first goes to 0
    // and the third to 1, while lstImport still receives all three.
    int index = 0;
    for (const QString& written : read.lines) {
        const QString line = state::TemplateLineAsRead(written);
        store.lstImport << line;
        if (state::StoreTemplateLine(line, index)) ++index;
    }
    return platform::FileStatus::Ok;
}

QStringList TemplateLines() {
    const state::SettingsStore& store = state::Store();
    QStringList lines;
    for (int i = 0; i < store.PairCount(); ++i) lines << state::TemplateLine(store.lstRef[i], store.lstVars[i]);
    return lines;
}

// The limit itself still fits: a project of exactly 67,108,864 bytes may be saved.
bool ProjectFits() { return fileBytes(TemplateLines()) <= kProjectFileLimit; }

bool WriteTemplateFile(const QString& path) {
    const QStringList lines = TemplateLines();
    // A file too large to be opened again is not written at all.
    if (fileBytes(lines) > kProjectFileLimit) return false;
    // Database passwords stand in the template as typed: only its owner reads it then.
    return platform::WriteTextLines(path, lines,
                                    holdsPassword() ? platform::FileReaders::OwnerOnly : platform::FileReaders::AsUsual);
}

// Works in stages that each can end the save with false: the dialog, the typed grid, the size
// check, the write. The project counts as saved, and the menus change, only once the template is
// on disk.
bool SaveTemplateAs() {
    MDImain& main = platform::Load<MDImain>(false);
    platform::CommonDialog& dialog = main.CDSave;
    dialog.Filter = QStringLiteral("Zentrova|*.ztv");
    // Makes a cancelled dialog throw, which the catch below turns into a plain false.
    dialog.CancelError = true;
    dialog.DialogTitle = QStringLiteral("Save Template As");
    dialog.Flags = platform::CommonDialog::cdlOFNOverwritePrompt;
    // A name typed without an extension is saved as a template the open
    // dialog lists.
    dialog.DefaultExt = QStringLiteral("ztv");
    try {
        dialog.ShowSave();
    } catch (const platform::VbError&) {
        return false;
    }
    const QString path = dialog.FileName;
    if (path.isEmpty()) return false;
    const QString name = FileBaseName(path);

    // Typed data is not part of the template, so the grid goes to a file of its own first, named
    // after the template, and the template then points to it.
    if (import::ProjectDataIsTyped()) {
        const QString gridPath = import::SaveManualGridAs(name);
        if (gridPath.isEmpty()) {
            reportUnwritable(platform::ProgramPath(QStringLiteral("db/") + name + QStringLiteral(".csv")));
            return false;
        }
        // Both settings must be in the store before the size check and the write, or the template
        // would not lead back to the grid's file.
        state::AppendSetting(state::keys::Filename, gridPath);
        state::AppendSetting(state::keys::Delimiter, QStringLiteral(","));
    }

    // Checked ahead of WriteTemplateFile, which returns the same false for a project that is too
    // large and for a failed write; this way the user gets the message that fits.
    if (!ProjectFits()) {
        platform::MsgBox(QStringLiteral("The project cannot be saved as %1: it would be larger than %2 MB, and project "
                                        "files of up to %2 MB can be opened.")
                             .arg(path)
                             .arg(kProjectFileLimitMB),
                         platform::vbCritical);
        return false;
    }
    if (!WriteTemplateFile(path)) {
        reportUnwritable(path);
        return false;
    }
    state::gProjectSaved = true;
    ApplyMenuList(state::menulists::AfterSave);

    const QString list = RecentProjectsPath();
    // The list is written only when the name is not yet in it. A list that cannot be written is
    // reported, but the result stays true because the template itself was saved.
    if (!RecentContains(path, list) && !AddRecentProject(list, path)) reportUnwritable(list);
    return true;
}

QString FileBaseName(const QString& path) {
    // Both kinds of slash count. Without any, both searches give -1 and the text is taken from
    // position 0, that is, whole.
    const qsizetype sep = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(sep + 1);
    // Only a dot exactly four characters from the end is cut: "demo.ztv" becomes "demo", while
    // "notes.html" stays whole because its fourth character from the end is "h".
    if (name.size() >= 4 && name[name.size() - 4] == QLatin1Char('.')) name.chop(4);
    return name;
}

QString RecentProjectsPath() { return platform::ProgramPath(QStringLiteral("temp/projects.txt")); }

platform::TextReadResult ReadRecentProjects(const QString& listPath) {
    return platform::ReadTextLines(listPath, kRecentProjectsFileLimit);
}

// Compares base names, not paths. A list line such as "demo:C:/work/demo.ztv" is cut after its
// last slash and loses its extension, which leaves "demo", so the line's own name part is never
// needed.
bool RecentContains(const QString& templatePath, const QString& listPath) {
    const auto read = ReadRecentProjects(listPath);
    const QString name = FileBaseName(templatePath);
    for (const QString& line : read.lines)
        if (FileBaseName(line) == name) return true;
    return false;
}

bool AddRecentProject(const QString& listPath, const QString& templatePath) {
    // The whole list is rewritten each time; the oldest lines stand first, so removing from the
    // front drops those. With seven lines three go, four stay, and the new one makes five.
    QStringList lines = ReadRecentProjects(listPath).lines;
    // A list edited by hand may hold more than five: keep the newest four.
    while (lines.size() >= kRecentProjectsMax) lines.removeFirst();
    lines << FileBaseName(templatePath) + QLatin1Char(':') + templatePath;
    return platform::WriteTextLines(listPath, lines);
}

void OpenProjectDialog(platform::CommonDialog& dialog) {
    dialog.DialogTitle = QStringLiteral("Open File");
    dialog.Filter = QStringLiteral("Zentrova Project|*.ztv");
    dialog.CancelError = true;
    try {
        dialog.ShowOpen();
    } catch (const platform::VbError&) {
        return;
    }
    // An accepted dialog may still give no name; nothing is started then.
    if (dialog.FileName.isEmpty()) return;
    platform::Processes().StartProgram(dialog.FileName);
}

}  // namespace shell
