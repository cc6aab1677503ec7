#include "import/ManualGridFiles.h"

#include "import/ManualGrid.h"
#include "import/frmManual.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/VbError.h"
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
        dialog.ShowSave();
    } catch (const platform::VbError&) {
        return;
    }
    const QString path = dialog.FileName;
    if (path.isEmpty()) return;
    if (!WriteManualGridCsv(grid, path)) reportUnwritable(path);
}

QString ManualGridTempPath(const QDateTime& now) {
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
    for (const QString& p : ownPaths) own << QDir::cleanPath(p);
    for (int n = 1;; ++n) {
        const QString file = n == 1 ? name : QStringLiteral("%1 (%2)").arg(name).arg(n);
        const QString path = platform::ProgramPath(QStringLiteral("db/") + file + QStringLiteral(".csv"));
        if (!platform::FileExists(path) || own.contains(QDir::cleanPath(path))) return path;
    }
}

QString SaveManualGridAs(const QString& projectName) {
    if (!platform::IsLoaded<frmManual>()) return QString();
    const state::SettingsStore& store = state::Store();
    QStringList own;
    for (int i = 0; i < store.PairCount(); ++i)
        if (store.lstRef[i] == QLatin1String(state::keys::Filename)) own << store.lstVars[i];
    const QString path = ProjectGridPath(projectName, own);
    if (!WriteManualGridCsv(platform::Load<frmManual>(false).Grid(), path)) return QString();
    return path;
}

}  // namespace import
