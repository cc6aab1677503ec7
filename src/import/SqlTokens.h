#pragma once
#include <QString>
#include <vector>

// A query's text cut into tokens, so that checks can tell code from quoted
// text and comments. Servers differ in the quotes and comments they know; a
// Dialect says which ones a reading of the text knows, and a check that
// must hold on every server reads the text in each of KnownDialects().
// Every reading takes time in proportion to the text's length.
namespace import::sql {

struct Dialect {
    bool backslashInTexts = false;         // a backslash in '...' hides the next character
    bool backslashInDoubleQuotes = false;  // the same in "..." (texts, not names, there)
    bool escapeStrings = false;            // E'...' texts, where a backslash hides the next character
    bool dollarQuotes = false;             // $$...$$ and $tag$...$tag$ texts
    bool qQuotes = false;                  // q'[...]' texts
    bool bracketNames = false;             // [name]
    bool backquoteNames = false;           // `name`
    bool nestedComments = false;           // /* /* */ */ is one comment
    bool hashComments = false;             // # comments to the line end
    bool dashNeedsBlank = false;           // -- starts a comment only before a blank
    bool bangComments = false;             // /*! ... */ holds code
};

// Standard SQL first, then the readings of the servers the program meets
// or could be routed to: Access through its query engine, SQL Server,
// Oracle, PostgreSQL (with and without standard strings) and MySQL (with
// and without ANSI quotes).
const std::vector<Dialect>& KnownDialects();

enum class TokenKind {
    Word,          // a name or keyword, or a number
    Text,          // a quoted text
    Name,          // a quoted name
    Semicolon,
    LineComment,   // from its mark to the line end (the line break not included)
    BlockComment,
    Other,         // one character of punctuation
};

struct Token {
    TokenKind kind;
    qsizetype start;
    qsizetype length;
};

// The tokens of a text one at a time, blanks left out. A text, name or
// comment that is not closed runs to the end. In a dialect without bracket
// or back-quoted names, brackets or back quotes around plain words (no
// quotes, comment marks, semicolons or parentheses) still make one name: no
// server reads a statement out of them. An escape-string or q-quoted
// text's letters before its quote are a word of their own.
class TokenReader {
public:
    TokenReader(const QString& text, const Dialect& dialect);
    // The next token; false at the text's end.
    bool Next(Token& token);

private:
    QChar next(qsizetype ahead) const { return i_ + ahead < n_ ? p_[i_ + ahead] : QChar(); }
    bool at(char16_t c) const { return p_[i_] == c; }
    bool isWordChar(QChar c) const;
    Token emitUntil(TokenKind kind, qsizetype end);
    bool startsLineComment() const;
    qsizetype lineEnd() const;
    qsizetype blockCommentEnd() const;
    qsizetype quotedEnd(qsizetype from, QChar quote, bool backslash) const;
    Token bracketOrBackquote(QChar close, bool quoting);
    bool isPlain(qsizetype from, qsizetype to) const;
    qsizetype nextClosing(QChar close);
    qsizetype dollarQuoteEnd() const;
    qsizetype qQuoteStart() const;
    qsizetype qQuoteEnd(qsizetype quote) const;

    const QString& s_;
    const QChar* p_;  // the text's characters, read without a range check per character
    const Dialect& d_;
    const qsizetype n_;
    qsizetype i_ = 0;
    // The text after a prefix word that starts a quoted text of its own
    // (E'...', q'[...]'): where it ends, -1 when there is none pending.
    qsizetype pendingTextEnd_ = -1;
    // The next "]" and "`" at or after the place last asked about (-1: none
    // left), so that many brackets cost one pass over the text.
    qsizetype nextBracket_ = -2;
    qsizetype nextBackquote_ = -2;
};

}  // namespace import::sql
