#include "state/TemplateLine.h"

#include "state/StoreKeys.h"

#include <QRegularExpression>

namespace state {

namespace {

const QString kQueryPrefix = QLatin1String(keys::SQL) + QLatin1Char(':');
constexpr QChar kEscape = u'\\';

QString escapedQuery(const QString& query) {
    if (!query.startsWith(kEscape) && !query.contains(u'\n') && !query.contains(u'\r')) return query;
    QString line;
    line.reserve(query.size() + query.size() / 8 + 1);
    line += kEscape;
    for (const QChar c : query) {
        if (c == kEscape)
            line += QStringLiteral("\\\\");
        else if (c == u'\n')
            line += QStringLiteral("\\n");
        else if (c == u'\r')
            line += QStringLiteral("\\r");
        else
            line += c;
    }
    return line;
}

QString unescapedQuery(const QString& value) {
    if (!value.startsWith(kEscape)) return value;
    QString query;
    query.reserve(value.size());
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value[i];
        const QChar after = i + 1 < value.size() ? value[i + 1] : QChar();
        if (c == kEscape && (after == kEscape || after == u'n' || after == u'r')) {
            query += after == u'n' ? QChar(u'\n') : after == u'r' ? QChar(u'\r') : kEscape;
            ++i;
        } else {
            query += c;  // not an escape this writer makes: kept as it stands
        }
    }
    return query;
}

}  // namespace

QString TemplateLine(const QString& key, const QString& value) {
    if (key == QLatin1String(keys::SQL)) return kQueryPrefix + escapedQuery(value);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return key + QLatin1Char(':') + QString(value).replace(lineBreak, QStringLiteral(" "));
}

QString TemplateLineAsRead(const QString& line) {
    if (!line.startsWith(kQueryPrefix)) return line;
    return kQueryPrefix + unescapedQuery(line.mid(kQueryPrefix.size()));
}

}  // namespace state
