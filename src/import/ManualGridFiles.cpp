/*
 * Puts the manual grid on disk as comma-separated text and keeps the settings store in step with
 * where the project's data lies. A live grid goes through WriteManualGridCsv whichever target is
 * chosen. The temp route then records its path and provider in the store, and a later project save
 * reads those pairs back to recognise the project's own files.
 */
#include "import/ManualGridFiles.h"

#include "import/ManualGrid.h"
#include "import/frmManual.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/VbError.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

#include <QDir>

namespace import {

namespace {
void reportUnwritable(const QString& path) {
    platform::MsgBox(QStringLiteral("Error occured in opening File ") + path, platform::vbCritical);
}
}  // namespace

bool WriteManualGridCsv(const ManualGrid& grid, const QString& path) {
    return platform::WriteTextLines(path, grid.CsvLines());
}

void SaveManualGridAsCsv(const ManualGrid& grid, platform::CommonDialog& dialog) {
    try {
        // A VbError from the dialog, which is how a cancel arrives, ends the save without a
        // message.
        dialog.ShowSave();
    } catch (const platform::VbError&) {
        return;
    }
    const QString path = dialog.FileName;
    if (path.isEmpty()) return;
    if (!WriteManualGridCsv(grid, path)) reportUnwritable(path);
}

QString ManualGridTempPath(const QDateTime& now) {
    // The name holds the day and the seconds but no hour or minute, so saves on 5 March 2024 at
    // 14:07:09 and 15:30:09 both go to "05-03-2024 09.csv" and the later one replaces the earlier.
    return platform::ProgramPath(QStringLiteral("temp/") + now.toString(QStringLiteral("dd-MM-yyyy ss")) +
                                 QStringLiteral(".csv"));
}

bool SaveManualGridToTemp(const ManualGrid& grid, const QDateTime& now) {
    const QString path = ManualGridTempPath(now);
    if (!WriteManualGridCsv(grid, path)) {
        reportUnwritable(path);
        return false;
    }
    state::StoreFilename(path);
    state::StoreProvider(QString::fromLatin1(state::keys::ProviderManual));
    return true;
}

QString ProjectGridPath(const QString& name, const QStringList& ownPaths) {
    QStringList own;
    // Both sides of the later comparison are cleaned, so "db/./a.csv" and "db/a.csv" count as the
    // same file.
    for (const QString& p : ownPaths) own << QDir::cleanPath(p);
    // If db/Sales.csv belongs to another project, n = 2 tries "Sales (2)". The first name that is
    // free or the project's own ends the search, so a free db/Sales.csv is chosen even when the
    // project already owns "Sales (2)".
    for (int n = 1;; ++n) {
        const QString file = n == 1 ? name : QStringLiteral("%1 (%2)").arg(name).arg(n);
        const QString path = platform::ProgramPath(QStringLiteral("db/") + file + QStringLiteral(".csv"));
        if (!platform::FileExists(path) || own.contains(QDir::cleanPath(path))) return path;
    }
}

namespace {

// The values of every "Filename" pair of the store, oldest first.
QStringList RecordedDataFiles() {
    const state::SettingsStore& store = state::Store();
    QStringList files;
    for (int i = 0; i < store.PairCount(); ++i)
        if (store.lstRef[i] == QLatin1String(state::keys::Filename)) files << store.lstVars[i];
    return files;
}

}  // namespace

bool ProjectDataIsTyped() {
    if (state::gSrcManual) return true;
    const state::SettingsStore& store = state::Store();
    // lstRef and lstVars run in parallel, so an index found in one reads the other. The last match
    // is the newest provider, and -1 means none was recorded.
    const qsizetype provider = store.lstRef.lastIndexOf(QString::fromLatin1(state::keys::Provider));
    return provider >= 0 && store.lstVars[provider] == QLatin1String(state::keys::ProviderManual);
}

QString SaveManualGridAs(const QString& projectName) {
    const QStringList own = RecordedDataFiles();
    const QString path = ProjectGridPath(projectName, own);
    if (platform::IsLoaded<frmManual>())
        return WriteManualGridCsv(platform::Load<frmManual>(false).Grid(), path) ? path : QString();
    // A project opened from its template has no grid window: its grid is
    // the file it was last saved to.
    if (own.isEmpty()) return QString();
    const QString current = own.last();
    // When the target is the current file there is nothing to copy, and it only has to exist
    // still.
    if (QDir::cleanPath(current) == QDir::cleanPath(path)) return platform::FileExists(path) ? path : QString();
    const platform::TextReadResult grid = platform::ReadTextLines(current);
    // The target is written only after a read that ended Ok, so a failed read cannot replace it
    // with missing lines.
    if (grid.status != platform::FileStatus::Ok || !platform::WriteTextLines(path, grid.lines)) return QString();
    return path;
}

}  // namespace import
