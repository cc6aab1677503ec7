/*
 * Forwards free functions to one settings store shared by the whole process, so callers need not
 * pass an object around. The named writers fix the key a value goes under: the login, file and
 * provider writers append and can leave repeated keys, while the SQL writer replaces. Reads go to
 * the opened template's raw lines instead of the stored pairs, so a value just appended is not
 * what GetTemplateValue returns.
 */
#include "state/Settings.h"

#include "state/StoreKeys.h"

#include <QFile>
#include <QFileInfo>

namespace state {

SettingsStore& Store() {
    static SettingsStore store;
    return store;
}

void AppendSetting(const QString& key, const QString& value) { Store().Append(key, value); }
void ReplaceSetting(const QString& key, const QString& value) { Store().Replace(key, value); }
void PurgeSetting(const QString& key) { Store().Purge(key); }
void SetSettingInPlace(const QString& key, const QString& value) { Store().SetInPlace(key, value); }

void StoreFilename(const QString& path) { AppendSetting(keys::Filename, path); }
void StoreProvider(const QString& kind) { AppendSetting(keys::Provider, kind); }
// Replacing drops the first earlier query, so repeated calls through here leave one SQL pair, at
// the end of the list.
void StoreSql(const QString& query) { ReplaceSetting(keys::SQL, query); }

void StoreOracleLogin(const QString& service, const QString& user, const QString& password) {
    AppendSetting(keys::OraService, service);
    AppendSetting(keys::OraUser, user);
    AppendSetting(keys::OraPass, password);
}

void StoreSqlServerLogin(const QString& server, const QString& catalog, const QString& user,
                         const QString& password) {
    AppendSetting(keys::Server, server);
    AppendSetting(keys::Catalog, catalog);
    AppendSetting(keys::SQLUser, user);
    AppendSetting(keys::SQLPass, password);
}

bool StoreTemplateLine(const QString& line, int index) { return Store().InsertTemplateLine(line, index); }

void ClearSettings() { Store().Clear(); }

QString GetTemplateValue(const QString& key) { return Store().TemplateValue(key); }

bool CheckDataFile() {
    const QString path = GetTemplateValue(keys::Filename);
    if (path.isEmpty()) return true;
    QFile file(path);
    // Opening a FIFO or a device waits for a writer that may never come:
    // only a regular file is a data file.
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) return true;
    // Clearing also empties the template lines, so a second call finds no file name and returns
    // true.
    if (!file.exists()) Store().Clear();
    return false;
}

}  // namespace state
