#include "shell/TemplateFile.h"

#include "import/ManualGridFiles.h"
#include "import/OneLineQuery.h"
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

#include <QRegularExpression>

namespace shell {

namespace {

void reportUnwritable(const QString& path) {
    platform::MsgBox(QStringLiteral("Error occured in opening File ") + path);
}

bool holdsPassword() {
    const QStringList passwordKeys = {QLatin1String(state::keys::Password), QLatin1String(state::keys::OraPass),
                                      QLatin1String(state::keys::SQLPass)};
    const state::SettingsStore& store = state::Store();
    for (int i = 0; i < store.PairCount(); ++i)
        if (passwordKeys.contains(store.lstRef[i]) && !store.lstVars[i].isEmpty()) return true;
    return false;
}

}  // namespace

bool ReadTemplateFile(const QString& path) {
    const auto read = platform::ReadTextLines(path);
    if (read.status != platform::FileStatus::Ok) return false;
    gTemplateLoaded = true;
    state::SettingsStore& store = state::Store();
    int index = 0;
    for (const QString& line : read.lines) {
        store.lstImport << line;
        if (state::StoreTemplateLine(line, index)) ++index;
    }
    return true;
}

QStringList TemplateLines() {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const state::SettingsStore& store = state::Store();
    QStringList lines;
    for (int i = 0; i < store.PairCount(); ++i) {
        QString value = store.lstVars[i];
        if (store.lstRef[i] == QLatin1String(state::keys::SQL))
            value = import::OneLineQuery(value);
        else
            value.replace(lineBreak, QStringLiteral(" "));
        lines << store.lstRef[i] + QLatin1Char(':') + value;
    }
    return lines;
}

bool WriteTemplateFile(const QString& path) {
    // Database passwords stand in the template as typed: only its owner reads it then.
    return platform::WriteTextLines(path, TemplateLines(),
                                    holdsPassword() ? platform::FileReaders::OwnerOnly : platform::FileReaders::AsUsual);
}

bool SaveTemplateAs() {
    MDImain& main = platform::Load<MDImain>(false);
    platform::CommonDialog& dialog = main.CDSave;
    dialog.Filter = QStringLiteral("Zentrova|*.ztv");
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

    if (import::ProjectDataIsTyped()) {
        const QString gridPath = import::SaveManualGridAs(name);
        if (gridPath.isEmpty()) {
            reportUnwritable(platform::ProgramPath(QStringLiteral("db/") + name + QStringLiteral(".csv")));
            return false;
        }
        state::AppendSetting(state::keys::Filename, gridPath);
        state::AppendSetting(state::keys::Delimiter, QStringLiteral(","));
    }

    if (!WriteTemplateFile(path)) {
        reportUnwritable(path);
        return false;
    }
    state::gProjectSaved = true;
    ApplyMenuList(state::menulists::AfterSave);

    const QString list = RecentProjectsPath();
    if (!RecentContains(path, list) && !AddRecentProject(list, path)) reportUnwritable(list);
    return true;
}

QString FileBaseName(const QString& path) {
    const qsizetype sep = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(sep + 1);
    if (name.size() >= 4 && name[name.size() - 4] == QLatin1Char('.')) name.chop(4);
    return name;
}

QString RecentProjectsPath() { return platform::ProgramPath(QStringLiteral("temp/projects.txt")); }

bool RecentContains(const QString& templatePath, const QString& listPath) {
    const auto read = platform::ReadTextLines(listPath);
    const QString name = FileBaseName(templatePath);
    for (const QString& line : read.lines)
        if (FileBaseName(line) == name) return true;
    return false;
}

bool AddRecentProject(const QString& listPath, const QString& templatePath) {
    QStringList lines = platform::ReadTextLines(listPath).lines;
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
    if (dialog.FileName.isEmpty()) return;
    platform::Processes().StartProgram(dialog.FileName);
}

}  // namespace shell
