/*
 * Keeps keys and values in two parallel lists, so each insertion and removal must touch both at
 * the same index. Edits of pairs search lstRef, while template reads scan raw lines and never see
 * the pairs.
 */
#include "state/SettingsStore.h"

namespace state {

void SettingsStore::Append(const QString& key, const QString& value) {
    lstRef << key;
    lstVars << value;
}

void SettingsStore::Replace(const QString& key, const QString& value) {
    const qsizetype at = lstRef.indexOf(key);
    if (at >= 0) removeAt(static_cast<int>(at));
    Append(key, value);
}

void SettingsStore::Purge(const QString& key) {
    // Going from the end keeps the indexes still to visit valid: removing pair 3 shifts only pairs
    // already checked.
    for (int i = PairCount() - 1; i >= 0; --i)
        if (lstRef[i] == key) removeAt(i);
}

void SettingsStore::SetInPlace(const QString& key, const QString& value) {
    for (int i = 0; i < PairCount(); ++i)
        if (lstRef[i] == key) lstVars[i] = value;
}

bool SettingsStore::InsertTemplateLine(const QString& line, int index) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0) return false;
    const int at = std::clamp(index, 0, PairCount());
    // "Server:db:1433" gives the key "Server" and the value "db:1433"; spaces around the colon are
    // kept.
    lstRef.insert(at, line.left(colon));
    lstVars.insert(at, line.mid(colon + 1));
    return true;
}

QString SettingsStore::TemplateValue(const QString& key) const { return TemplateLineValue(lstImport, key); }

QString TemplateLineValue(const QStringList& lines, const QString& key) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString& line = lines[i];
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // The first colon must stand right after the key, so "X" does not match "XGrid:1".
        if (colon == key.size() && line.startsWith(key)) return line.mid(colon + 1);
    }
    return QString();
}

void SettingsStore::Clear() {
    lstRef.clear();
    lstVars.clear();
    lstImport.clear();
}

void SettingsStore::removeAt(int index) {
    lstRef.removeAt(index);
    lstVars.removeAt(index);
}

}  // namespace state
