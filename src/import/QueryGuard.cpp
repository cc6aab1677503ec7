#include "import/QueryGuard.h"

namespace import {

QString QueryRefusal(const QString& query) {
    qsizetype start = 0;
    while (start < query.size() && query[start].isSpace()) ++start;
    qsizetype end = start;
    while (end < query.size() && !query[end].isSpace() && query[end] != QLatin1Char('(')) ++end;
    const QString word = query.mid(start, end - start).toLower();
    static const char* const kRefused[] = {"create", "insert", "delete", "update"};
    for (const char* refused : kRefused)
        if (word == QLatin1String(refused))
            return word.toUpper() + QStringLiteral(" statement is not allowed in SQL");
    return QString();
}

}  // namespace import
