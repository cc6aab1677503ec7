#pragma once
#include "state/SettingsStore.h"

#include <QString>

// The store operations every subsystem calls, on the one store of the run:
// a plain object the program owns from its first use to its end (the hidden
// settings window frmSettings holds it for the parts that name it there).
namespace state {

SettingsStore& Store();

void AppendSetting(const QString& key, const QString& value);
void ReplaceSetting(const QString& key, const QString& value);
void PurgeSetting(const QString& key);
void SetSettingInPlace(const QString& key, const QString& value);

// Named writers.
void StoreFilename(const QString& path);
void StoreProvider(const QString& kind);
void StoreSql(const QString& query);
void StoreOracleLogin(const QString& service, const QString& user, const QString& password);
void StoreSqlServerLogin(const QString& server, const QString& catalog, const QString& user,
                         const QString& password);
bool StoreTemplateLine(const QString& line, int index);
void ClearSettings();

// Reads of the opened template.
QString GetTemplateValue(const QString& key);
// Whether the opened template's data file can be read: true without a
// "Filename"; a missing file clears the store and gives false; any other
// failure, and anything but a regular file (a FIFO is not opened), gives
// false and leaves the store.
bool CheckDataFile();

}  // namespace state
