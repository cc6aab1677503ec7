#pragma once
#include <QString>
#include <QStringList>

namespace state {

// The project's settings while the program runs: pairs of key and value in
// the order they were added (keys may repeat), and the raw lines of the
// template opened last. Keys compare exactly, case included.
class SettingsStore {
public:
    // The three lists, as the rest of the program names them: keys, values
    // (item i of each forms pair i) and the opened template's lines.
    QStringList lstRef;
    QStringList lstVars;
    QStringList lstImport;

    int PairCount() const { return static_cast<int>(lstRef.size()); }

    void Append(const QString& key, const QString& value);
    // Removes the first pair with the key (only that one), then appends.
    void Replace(const QString& key, const QString& value);
    // Removes every pair with the key.
    void Purge(const QString& key);
    // Gives every pair with the key the value where it stands; stores
    // nothing when no pair has the key.
    void SetInPlace(const QString& key, const QString& value);
    // Splits a template line at its first colon and inserts the pair at
    // `index` (clamped to the pair count). A line without a colon has no
    // key: it stores nothing and returns false.
    bool InsertTemplateLine(const QString& line, int index);
    // The value after the first colon of the last template line whose key
    // equals `key`; empty when none has it.
    QString TemplateValue(const QString& key) const;

    void Clear();

private:
    void removeAt(int index);
};

// The value after the first colon of the last of the template lines whose
// key equals `key`; empty when none has it.
QString TemplateLineValue(const QStringList& lines, const QString& key);

}  // namespace state
