/*
 * Trims trailing blanks, then scans forward once and returns at the first character a driver would
 * act on; a lone @ passes.
 */
#include "import/DriverMarks.h"

namespace import {

namespace {

// The C library's blanks: what a driver skips after a closing semicolon.
bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

}  // namespace

QString FirstDriverMark(QStringView query) {
    qsizetype end = query.size();
    while (end > 0 && isBlank(query[end - 1])) --end;
    for (qsizetype i = 0; i < end; ++i) {
        switch (query[i].unicode()) {
        case u'{':
        case u'}':
        case u'?': return query.mid(i, 1).toString();
        case u'@':
            if (i + 1 < end && query[i + 1] == u'@') return QStringLiteral("@@");
            break;
        case u';':
            // After the trim, a semicolon in the last kept position merely ends the text: "a; "
            // gives end 2 and no mark, while "a;b" returns ";".
            if (i + 1 < end) return QStringLiteral(";");
            break;
        default: break;
        }
    }
    return QString();
}

}  // namespace import
