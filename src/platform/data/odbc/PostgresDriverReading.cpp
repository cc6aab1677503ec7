/*
 * Scans a query's text left to right by the driver's reading rules, from its characters alone,
 * keeping nothing between calls. One scan tracks words, quotes and comments to find a semicolon
 * with more text behind it, and runs once for each setting of standard strings. The other looks
 * for marks without tracking any of that, so a mark inside a quote counts too.
 */
#include "platform/data/odbc/PostgresDriverReading.h"

namespace platform::data {
namespace {

// The C library's blanks, as the driver tests them.
bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

bool isAsciiLetterOrDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isWide(QChar c) { return c.unicode() >= 0x80; }

// The length of the dollar quote's tag at `from` (a "$"), both dollars
// counted; 0 when no tag begins there.
qsizetype dollarTagLength(QStringView text, qsizetype from) {
    // Wide characters are passed over but counted: "$é$" gives 3, "$$" gives 2, and "$a_b$" gives
    // 0 at the underscore.
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        if (isWide(text[i])) continue;
        if (text[i] == u'$') return i - from + 1;
        if (!isAsciiLetterOrDigit(text[i])) return 0;
    }
    return 0;
}

bool cutsText(QStringView text, bool standardStrings) {
    bool statementEnded = false, inWord = false, inLiteral = false, escaped = false, inName = false,
         inLineComment = false;
    int commentDepth = 0;
    QStringView dollarTag;
    QChar escape;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isNull()) return true;
        // Anything after a statement's end makes a second statement (the
        // driver lets a wide character pass here; this reading does not).
        if (statementEnded && !isBlank(c)) return true;
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (isWide(c)) {
            if (!inName && !inLiteral && dollarTag.isEmpty() && !inLineComment && commentDepth == 0) inWord = true;
            continue;
        }
        // A dollar sign inside a word belongs to it, so "a$b$" opens no dollar quote. The
        // character that ends the word is read afresh below.
        if (inWord) {
            if (isAsciiLetterOrDigit(c) || c == u'$' || c == u'_') continue;
            inWord = false;
        }
        if (!dollarTag.isEmpty()) {
            if (c == u'$' && text.mid(i).startsWith(dollarTag)) {
                i += dollarTag.size() - 1;
                dollarTag = QStringView();
            }
        } else if (inLiteral) {
            if (escaped)
                escaped = false;
            else if (!escape.isNull() && c == escape)
                escaped = true;
            else if (c == u'\'')
                inLiteral = false;
        } else if (inName) {
            if (c == u'"') inName = false;
        } else if (inLineComment) {
            if (c == u'\n') inLineComment = false;
        } else if (commentDepth > 0) {
            if (c == u'/' && next == u'*') {
                ++i;
                ++commentDepth;
            } else if (c == u'*' && next == u'/') {
                ++i;
                --commentDepth;
            }
        } else if (isAsciiLetterOrDigit(c)) {
            inWord = true;
        } else if (c == u';') {
            // No cut yet: "select 1; " passes, while "select 1;;" or a comment after the semicolon
            // is reported at the next nonblank.
            statementEnded = true;
        } else if (c == u'$') {
            if (const qsizetype length = dollarTagLength(text, i); length > 0) {
                dollarTag = text.mid(i, length);
                i += length - 1;
            }
        } else if (c == u'\'') {
            inLiteral = true;
            // With standard strings on, '\';' closes at its second quote and the semicolon counts;
            // in E'\';' the backslash hides that quote. A null escape hides nothing.
            escape = !standardStrings || (i > 0 && text[i - 1] == u'E') ? QChar(u'\\') : QChar();
        } else if (c == u'"') {
            inName = true;
        } else if (c == u'-' && next == u'-') {
            ++i;
            inLineComment = true;
        } else if (c == u'/' && next == u'*') {
            ++i;
            ++commentDepth;
        }
    }
    return false;
}

}  // namespace

// Either reading can miss a cut the other sees: in '\''; select 1 the semicolon is inside a
// literal with standard strings on, outside with them off.
bool PostgresDriverCutsText(QStringView text) { return cutsText(text, true) || cutsText(text, false); }

QString PostgresDriverRewriteMark(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'{' || u == u'}' || u == u'?') return QString(text[i]);
        // A single "@" passes; the bound keeps one at the text's end from being read past.
        if (u == u'@' && i + 1 < text.size() && text[i + 1] == u'@') return QStringLiteral("@@");
    }
    return QString();
}

}  // namespace platform::data
