/*
 * Splits a connection text into key and value pairs, looks values up by key, and quotes a value so
 * that it can be put into such a text. Parse walks the text with one index that ReadBraced moves
 * on past a braced value. Pairs keep their order and duplicates stay in the list, which the lookup
 * relies on.
 */
#include "platform/data/ConnectionText.h"

#include "platform/data/DataErrors.h"

namespace platform::data {
namespace {

[[noreturn]] void BadText(const QString& why) {
    Fail(kErrBadConnectionText, QStringLiteral("The connection text is not valid: ") + why);
}

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Reads a braced value starting at text[i] == '{'; leaves i after the closing brace.
QString ReadBraced(const QString& text, qsizetype& i) {
    QString value;
    for (++i; i < text.size(); ++i) {
        if (text[i] != u'}') {
            value += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'}') {
            // A doubled closing brace stands for one and a single one ends the value: "{a}}b}"
            // gives "a}b".
            value += u'}';
            ++i;
        } else {
            ++i;
            return value;
        }
    }
    BadText(QStringLiteral("a brace is not closed"));
}

}  // namespace

ConnectionText ConnectionText::Parse(const QString& text) {
    ConnectionText parsed;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype keyEnd = [&] {
            qsizetype j = i;
            while (j < text.size() && text[j] != u'=' && text[j] != u';') ++j;
            return j;
        }();
        const QString key = text.mid(i, keyEnd - i).trimmed();
        // Empty pieces are skipped, so "A=1;;B=2;" gives two pairs, but a key without '=' fails.
        if (keyEnd == text.size() || text[keyEnd] == u';') {
            if (!key.isEmpty()) BadText(QStringLiteral("\"%1\" has no value").arg(key));
            i = keyEnd + 1;
            continue;
        }
        if (key.isEmpty()) BadText(QStringLiteral("a value has no key"));
        i = keyEnd + 1;
        while (i < text.size() && IsBlank(text[i])) ++i;
        QString value;
        if (i < text.size() && text[i] == u'{') {
            value = ReadBraced(text, i);
            while (i < text.size() && IsBlank(text[i])) ++i;
            if (i < text.size() && text[i] != u';') BadText(QStringLiteral("text follows the braces of \"%1\"").arg(key));
        } else {
            // Only a semicolon ends a plain value, so "A=b=c" gives "b=c" for A.
            const qsizetype end = text.indexOf(u';', i);
            value = text.mid(i, (end < 0 ? text.size() : end) - i).trimmed();
            i = end < 0 ? text.size() : end;
        }
        // At the end of the text this steps one past its size, which the loop's test allows for.
        ++i;  // past the ';'
        parsed.pairs_.append({key, value});
    }
    return parsed;
}

bool ConnectionText::Has(const QString& key) const {
    for (const auto& pair : pairs_)
        if (pair.first.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString ConnectionText::Value(const QString& key) const {
    // Searched from the back, so the last duplicate wins: "A=1;a=2" gives "2".
    for (auto it = pairs_.crbegin(); it != pairs_.crend(); ++it)
        if (it->first.compare(key, Qt::CaseInsensitive) == 0) return it->second;
    return QString();
}

QString QuoteValue(const QString& value) {
    // Outer blanks need braces too, because Parse trims a plain value but keeps a braced one as it
    // is.
    const bool plain = !value.contains(u';') && !value.contains(u'=') && !value.contains(u'{') &&
                       !value.contains(u'}') && value == value.trimmed();
    if (plain) return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + quoted + u'}';
}

}  // namespace platform::data
