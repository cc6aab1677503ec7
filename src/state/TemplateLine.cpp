/*
 * Builds one line of text from a key and a value, and undoes the query's escaping when such a line
 * is read back. The escaped form begins with a backslash, and the reader goes by that mark alone.
 * Writer and reader must therefore change together.
 */
#include "state/TemplateLine.h"

#include "state/StoreKeys.h"

#include <QRegularExpression>

namespace state {

namespace {

const QString kQueryPrefix = QLatin1String(keys::SQL) + QLatin1Char(':');
constexpr QChar kEscape = u'\\';

bool isEscaped(QChar c) { return c == kEscape || c == u'\n' || c == u'\r'; }

// The query with its escapes, written straight into a line of its final
// length (a query may be megabytes long).
QString escapedQuery(const QString& query) {
    // A leading backslash forces escaping even without a line break, or the reader would take it
    // for the mark.
    if (!query.startsWith(kEscape) && !query.contains(u'\n') && !query.contains(u'\r')) return query;
    const QChar* const text = query.constData();
    const qsizetype size = query.size();
    qsizetype escaped = 0;
    for (qsizetype i = 0; i < size; ++i) escaped += isEscaped(text[i]) ? 1 : 0;
    // One place for the mark and one more per escaped character: a, line feed, b has size 3 and
    // one escape, so 5.
    QString line(1 + size + escaped, Qt::Uninitialized);
    QChar* out = line.data();
    *out++ = kEscape;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (!isEscaped(c)) {
            *out++ = c;
            continue;
        }
        *out++ = kEscape;
        *out++ = c == u'\n' ? QChar(u'n') : c == u'\r' ? QChar(u'r') : kEscape;
    }
    return line;
}

QString unescapedQuery(const QString& value) {
    if (!value.startsWith(kEscape)) return value;
    const QChar* const text = value.constData();
    const qsizetype size = value.size();
    QString query(size, Qt::Uninitialized);
    QChar* const start = query.data();
    QChar* out = start;
    for (qsizetype i = 1; i < size; ++i) {
        const QChar c = text[i];
        // Past the end this is a null character, so a lone backslash at the end is kept.
        const QChar after = i + 1 < size ? text[i + 1] : QChar();
        if (c == kEscape && (after == kEscape || after == u'n' || after == u'r')) {
            *out++ = after == u'n' ? QChar(u'\n') : after == u'r' ? QChar(u'\r') : kEscape;
            ++i;
        } else {
            *out++ = c;  // not an escape this writer makes: kept as it stands
        }
    }
    query.truncate(out - start);
    return query;
}

}  // namespace

QString TemplateLine(const QString& key, const QString& value) {
    if (key == QLatin1String(keys::SQL)) return kQueryPrefix + escapedQuery(value);
    // The pair comes first, so that CR LF becomes one blank and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return key + QLatin1Char(':') + QString(value).replace(lineBreak, QStringLiteral(" "));
}

QString TemplateLineAsRead(const QString& line) {
    if (!line.startsWith(kQueryPrefix)) return line;
    return kQueryPrefix + unescapedQuery(line.mid(kQueryPrefix.size()));
}

}  // namespace state
