#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace platform::data {

// A connection text: "key=value" pairs separated by ";". Keys are matched
// without regard to case and blanks around them; a value is either plain
// (blanks around it dropped, it ends at the next ";") or wrapped in braces,
// where it may hold anything and "}}" stands for one "}".
class ConnectionText {
public:
    // Fails with kErrBadConnectionText on a pair without "=" or an unclosed brace.
    static ConnectionText Parse(const QString& text);

    bool Has(const QString& key) const;
    // The value of the last pair with that key; the empty text when none has it.
    QString Value(const QString& key) const;
    const QList<QPair<QString, QString>>& Pairs() const { return pairs_; }

private:
    QList<QPair<QString, QString>> pairs_;
};

// A value as it goes into a connection text: unchanged when it is plain,
// else wrapped in braces with every "}" doubled (a value holding ";", "=",
// a brace, or blanks at either edge), so it can neither be cut short nor
// add pairs of its own.
QString QuoteValue(const QString& value);

}  // namespace platform::data
