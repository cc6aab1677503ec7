#include "import/SqlTokens.h"

namespace import::sql {

namespace {

bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

class Scanner {
public:
    Scanner(const QString& text, const Dialect& dialect) : s_(text), d_(dialect), n_(text.size()) {}

    std::vector<Token> Run() {
        while (i_ < n_) {
            const QChar c = s_[i_];
            if (c.isSpace()) {
                ++i_;
            } else if (startsLineComment()) {
                emitUntil(TokenKind::LineComment, lineEnd());
            } else if (at(u'/') && next(1) == u'*') {
                blockComment();
            } else if (c == u'\'') {
                emitUntil(TokenKind::Text, quotedEnd(i_ + 1, u'\'', d_.backslashEscapes));
            } else if (c == u'"') {
                emitUntil(TokenKind::Name, quotedEnd(i_ + 1, u'"', d_.backslashEscapes));
            } else if (c == u'[') {
                bracketOrBackquote(u']', d_.bracketNames);
            } else if (c == u'`') {
                bracketOrBackquote(u'`', d_.backquoteNames);
            } else if (c == u';') {
                emitUntil(TokenKind::Semicolon, i_ + 1);
            } else if ((d_.dollarQuotes && c == u'$' && dollarQuote()) || (d_.qQuotes && qQuote())) {
                continue;  // a quoted text of this dialect's own
            } else if (isWordChar(c)) {
                qsizetype end = i_ + 1;
                while (end < n_ && isWordChar(s_[end])) ++end;
                emitUntil(TokenKind::Word, end);
            } else {
                emitUntil(TokenKind::Other, i_ + 1);
            }
        }
        return std::move(tokens_);
    }

private:
    QChar next(qsizetype ahead) const { return i_ + ahead < n_ ? s_[i_ + ahead] : QChar(); }
    bool at(char16_t c) const { return s_[i_] == c; }

    bool isWordChar(QChar c) const {
        return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'@' || (c == u'#' && !d_.hashComments);
    }

    void emitUntil(TokenKind kind, qsizetype end) {
        tokens_.push_back({kind, i_, end - i_});
        i_ = end;
    }

    bool startsLineComment() const {
        if (d_.hashComments && at(u'#')) return true;
        if (!at(u'-') || next(1) != u'-') return false;
        if (!d_.dashNeedsBlank) return true;
        const QChar after = next(2);
        return after.isNull() || after.isSpace() || after.category() == QChar::Other_Control;
    }

    qsizetype lineEnd() const {
        qsizetype end = i_;
        while (end < n_ && !isLineBreak(s_[end])) ++end;
        return end;
    }

    void blockComment() {
        if (d_.bangComments && next(2) == u'!') {
            // The server runs what such a comment holds: read on as code.
            i_ += 3;
            while (i_ < n_ && s_[i_].isDigit()) ++i_;
            return;
        }
        int depth = 0;
        qsizetype end = i_;
        while (end < n_) {
            if (s_[end] == u'/' && end + 1 < n_ && s_[end + 1] == u'*' && (depth == 0 || d_.nestedComments)) {
                ++depth;
                end += 2;
            } else if (s_[end] == u'*' && end + 1 < n_ && s_[end + 1] == u'/') {
                end += 2;
                if (--depth == 0) break;
            } else {
                ++end;
            }
        }
        emitUntil(TokenKind::BlockComment, end);
    }

    // The end of a quoted text or name whose opening quote is before `from`:
    // past its closing quote (a doubled quote stays inside), or the text's end.
    qsizetype quotedEnd(qsizetype from, QChar quote, bool backslash) const {
        qsizetype end = from;
        while (end < n_) {
            const QChar c = s_[end];
            if (backslash && c == u'\\') {
                end += 2;
            } else if (c == quote) {
                if (end + 1 < n_ && s_[end + 1] == quote) {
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

    void bracketOrBackquote(QChar close, bool quoting) {
        if (quoting) {
            emitUntil(TokenKind::Name, quotedEnd(i_ + 1, close, false));
            return;
        }
        const qsizetype closing = s_.indexOf(close, i_ + 1);
        if (closing > i_ && isPlain(i_ + 1, closing)) {
            emitUntil(TokenKind::Name, closing + 1);
        } else {
            emitUntil(TokenKind::Other, i_ + 1);
        }
    }

    // Plain words and punctuation that no server reads a statement out of.
    bool isPlain(qsizetype from, qsizetype to) const {
        static const QString kBarred = QStringLiteral(";'\"`$#()[]{}\\");
        for (qsizetype k = from; k < to; ++k) {
            const QChar c = s_[k];
            if (kBarred.contains(c) || isLineBreak(c)) return false;
            if (k + 1 < to) {
                const QChar d = s_[k + 1];
                if ((c == u'-' && d == u'-') || (c == u'/' && d == u'*') || (c == u'*' && d == u'/')) return false;
            }
        }
        return true;
    }

    // $tag$ ... $tag$ at a token's start (tag: letters, digits and "_", not
    // beginning with a digit; or none).
    bool dollarQuote() {
        qsizetype end = i_ + 1;
        if (end < n_ && !s_[end].isDigit())
            while (end < n_ && (s_[end].isLetterOrNumber() || s_[end] == u'_')) ++end;
        if (end >= n_ || s_[end] != u'$') return false;
        const QString tag = s_.mid(i_, end + 1 - i_);
        const qsizetype closing = s_.indexOf(tag, end + 1);
        emitUntil(TokenKind::Text, closing < 0 ? n_ : closing + tag.size());
        return true;
    }

    // q'<delimiter> ... <delimiter>' (also after N), the delimiter's partner
    // closing a bracket.
    bool qQuote() {
        qsizetype quote = i_ + 1;
        if ((at(u'n') || at(u'N')) && (next(1) == u'q' || next(1) == u'Q')) ++quote;
        else if (!at(u'q') && !at(u'Q')) return false;
        if (quote + 1 >= n_ || s_[quote] != u'\'' || s_[quote + 1].isSpace()) return false;
        const QChar open = s_[quote + 1];
        const QChar close = open == u'[' ? u']' : open == u'(' ? u')' : open == u'{' ? u'}' : open == u'<' ? u'>' : open;
        qsizetype end = quote + 2;
        while (end + 1 < n_ && !(s_[end] == close && s_[end + 1] == u'\'')) ++end;
        emitUntil(TokenKind::Text, end + 1 < n_ ? end + 2 : n_);
        return true;
    }

    const QString& s_;
    const Dialect& d_;
    const qsizetype n_;
    qsizetype i_ = 0;
    std::vector<Token> tokens_;
};

}  // namespace

const std::vector<Dialect>& KnownDialects() {
    static const std::vector<Dialect> dialects = [] {
        Dialect access;
        access.bracketNames = access.backquoteNames = true;
        Dialect sqlServer;
        sqlServer.bracketNames = sqlServer.nestedComments = true;
        Dialect oracle;
        oracle.qQuotes = true;
        Dialect postgres;
        postgres.dollarQuotes = postgres.nestedComments = postgres.backslashEscapes = true;
        Dialect mysql;
        mysql.backslashEscapes = mysql.backquoteNames = mysql.hashComments = mysql.dashNeedsBlank = true;
        mysql.bangComments = true;
        return std::vector<Dialect>{Dialect(), access, sqlServer, oracle, postgres, mysql};
    }();
    return dialects;
}

std::vector<Token> Tokenize(const QString& text, const Dialect& dialect) { return Scanner(text, dialect).Run(); }

}  // namespace import::sql
