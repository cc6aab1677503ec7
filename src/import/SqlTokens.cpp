#include "import/SqlTokens.h"

namespace import::sql {

namespace {

bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

}  // namespace

TokenReader::TokenReader(const QString& text, const Dialect& dialect)
    : s_(text), p_(text.constData()), d_(dialect), n_(text.size()) {}

bool TokenReader::Next(Token& token) {
    for (;;) {
        while (i_ < n_ && p_[i_].isSpace()) ++i_;
        if (i_ >= n_ || !(d_.bangComments && pendingTextEnd_ < 0 && at(u'/') && next(1) == u'*' && next(2) == u'!')) break;
        // The server runs what such a comment holds: read on as code.
        i_ += 3;
        while (i_ < n_ && p_[i_].isDigit()) ++i_;
    }
    if (i_ >= n_) return false;
    if (pendingTextEnd_ >= 0) {
        token = emitUntil(TokenKind::Text, pendingTextEnd_);
        pendingTextEnd_ = -1;
        return true;
    }
    const QChar c = p_[i_];
    if (startsLineComment()) {
        token = emitUntil(TokenKind::LineComment, lineEnd());
    } else if (at(u'/') && next(1) == u'*') {
        token = emitUntil(TokenKind::BlockComment, blockCommentEnd());
    } else if (c == u'\'') {
        token = emitUntil(TokenKind::Text, quotedEnd(i_ + 1, u'\'', d_.backslashInTexts));
    } else if (c == u'"') {
        token = emitUntil(d_.backslashInDoubleQuotes ? TokenKind::Text : TokenKind::Name,
                          quotedEnd(i_ + 1, u'"', d_.backslashInDoubleQuotes));
    } else if (c == u'[') {
        token = bracketOrBackquote(u']', d_.bracketNames);
    } else if (c == u'`') {
        token = bracketOrBackquote(u'`', d_.backquoteNames);
    } else if (c == u';') {
        token = emitUntil(TokenKind::Semicolon, i_ + 1);
    } else if (const qsizetype dollarEnd = d_.dollarQuotes && c == u'$' ? dollarQuoteEnd() : -1; dollarEnd >= 0) {
        token = emitUntil(TokenKind::Text, dollarEnd);
    } else if (isWordChar(c)) {
        qsizetype end = i_ + 1;
        while (end < n_ && isWordChar(p_[end])) ++end;
        const qsizetype length = end - i_;
        if (end < n_ && p_[end] == u'\'') {
            // A prefix that makes the quoted text after it one of its own kind.
            if (d_.escapeStrings && length == 1 && (at(u'e') || at(u'E')))
                pendingTextEnd_ = quotedEnd(end + 1, u'\'', true);
            else if (d_.qQuotes && qQuoteStart() == end)
                pendingTextEnd_ = qQuoteEnd(end);
        }
        token = emitUntil(TokenKind::Word, end);
    } else {
        token = emitUntil(TokenKind::Other, i_ + 1);
    }
    return true;
}

bool TokenReader::isWordChar(QChar c) const {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'@' || (c == u'#' && !d_.hashComments);
}

Token TokenReader::emitUntil(TokenKind kind, qsizetype end) {
    const Token token{kind, i_, end - i_};
    i_ = end;
    return token;
}

bool TokenReader::startsLineComment() const {
    if (d_.hashComments && at(u'#')) return true;
    if (!at(u'-') || next(1) != u'-') return false;
    if (!d_.dashNeedsBlank) return true;
    const QChar after = next(2);
    return after.isNull() || after.isSpace() || after.category() == QChar::Other_Control;
}

qsizetype TokenReader::lineEnd() const {
    qsizetype end = i_;
    while (end < n_ && !isLineBreak(p_[end])) ++end;
    return end;
}

qsizetype TokenReader::blockCommentEnd() const {
    int depth = 0;
    qsizetype end = i_;
    while (end < n_) {
        if (p_[end] == u'/' && end + 1 < n_ && p_[end + 1] == u'*' && (depth == 0 || d_.nestedComments)) {
            ++depth;
            end += 2;
        } else if (p_[end] == u'*' && end + 1 < n_ && p_[end + 1] == u'/') {
            end += 2;
            if (--depth == 0) break;
        } else {
            ++end;
        }
    }
    return end;
}

// The end of a quoted text or name whose opening quote is before `from`:
// past its closing quote (a doubled quote stays inside), or the text's end.
qsizetype TokenReader::quotedEnd(qsizetype from, QChar quote, bool backslash) const {
    qsizetype end = from;
    while (end < n_) {
        const QChar c = p_[end];
        if (backslash && c == u'\\') {
            end += 2;
        } else if (c == quote) {
            if (end + 1 < n_ && p_[end + 1] == quote) {
                end += 2;
            } else {
                return end + 1;
            }
        } else {
            ++end;
        }
    }
    return n_;
}

Token TokenReader::bracketOrBackquote(QChar close, bool quoting) {
    if (quoting) return emitUntil(TokenKind::Name, quotedEnd(i_ + 1, close, false));
    const qsizetype closing = nextClosing(close);
    if (closing > i_ && isPlain(i_ + 1, closing)) return emitUntil(TokenKind::Name, closing + 1);
    return emitUntil(TokenKind::Other, i_ + 1);
}

qsizetype TokenReader::nextClosing(QChar close) {
    qsizetype& cached = close == u']' ? nextBracket_ : nextBackquote_;
    if (cached != -1 && cached <= i_) cached = s_.indexOf(close, i_ + 1);
    return cached;
}

// Plain words and punctuation that no server reads a statement out of. A
// bracket is no plain character, so the stretches looked at for the
// brackets of a text do not overlap.
bool TokenReader::isPlain(qsizetype from, qsizetype to) const {
    static const QString kBarred = QStringLiteral(";'\"`$#()[]{}\\");
    for (qsizetype k = from; k < to; ++k) {
        const QChar c = p_[k];
        if (kBarred.contains(c) || isLineBreak(c)) return false;
        if (k + 1 < to) {
            const QChar d = p_[k + 1];
            if ((c == u'-' && d == u'-') || (c == u'/' && d == u'*') || (c == u'*' && d == u'/')) return false;
        }
    }
    return true;
}

// The end of a $tag$ ... $tag$ text at a token's start (tag: letters,
// digits and "_", not beginning with a digit; or none); -1 when there is none.
qsizetype TokenReader::dollarQuoteEnd() const {
    qsizetype end = i_ + 1;
    if (end < n_ && !p_[end].isDigit())
        while (end < n_ && (p_[end].isLetterOrNumber() || p_[end] == u'_')) ++end;
    if (end >= n_ || p_[end] != u'$') return -1;
    const QStringView tag = QStringView(s_).mid(i_, end + 1 - i_);
    const qsizetype closing = QStringView(s_).indexOf(tag, end + 1);
    return closing < 0 ? n_ : closing + tag.size();
}

// Where the quote of a q'<delimiter> ... <delimiter>' text (also after N)
// stands when the word at the token's start opens one; -1 otherwise. The
// delimiter is any character but a blank.
qsizetype TokenReader::qQuoteStart() const {
    qsizetype quote = i_ + 1;
    if ((at(u'n') || at(u'N')) && (next(1) == u'q' || next(1) == u'Q'))
        ++quote;
    else if (!at(u'q') && !at(u'Q'))
        return -1;
    if (quote + 1 >= n_ || p_[quote] != u'\'' || p_[quote + 1].isSpace()) return -1;
    return quote;
}

// The end of the q-quoted text whose quote is at `quote`: past the
// delimiter's partner (a bracket's closing one) and a quote, or the text's end.
qsizetype TokenReader::qQuoteEnd(qsizetype quote) const {
    const QChar open = p_[quote + 1];
    const QChar close = open == u'[' ? u']' : open == u'(' ? u')' : open == u'{' ? u'}' : open == u'<' ? u'>' : open;
    qsizetype k = quote + 2;
    while (k + 1 < n_ && !(p_[k] == close && p_[k + 1] == u'\'')) ++k;
    return k + 1 < n_ ? k + 2 : n_;
}

const std::vector<Dialect>& KnownDialects() {
    static const std::vector<Dialect> dialects = [] {
        Dialect access;
        access.bracketNames = access.backquoteNames = true;
        Dialect sqlServer;
        sqlServer.bracketNames = sqlServer.nestedComments = true;
        Dialect oracle;
        oracle.qQuotes = true;
        Dialect postgres;
        postgres.dollarQuotes = postgres.nestedComments = postgres.escapeStrings = true;
        Dialect postgresOldStrings = postgres;
        postgresOldStrings.backslashInTexts = true;
        Dialect mysql;
        mysql.backslashInTexts = mysql.backslashInDoubleQuotes = true;
        mysql.backquoteNames = mysql.hashComments = mysql.dashNeedsBlank = mysql.bangComments = true;
        Dialect mysqlAnsiQuotes = mysql;
        mysqlAnsiQuotes.backslashInDoubleQuotes = false;
        return std::vector<Dialect>{Dialect(), access, sqlServer, oracle, postgres, postgresOldStrings, mysql,
                                    mysqlAnsiQuotes};
    }();
    return dialects;
}

}  // namespace import::sql
