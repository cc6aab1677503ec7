#pragma once
#include <QString>
#include <vector>

// A query's text cut into tokens, so that checks and rewrites can tell code
// from quoted text and comments. Servers differ in the quotes and comments
// they know; a Dialect says which ones a reading of the text knows, and a
// check that must hold on every server reads the text in each of
// KnownDialects().
namespace import::sql {

struct Dialect {
    bool backslashEscapes = false;  // a backslash in quotes hides the next character
    bool dollarQuotes = false;      // $$...$$ and $tag$...$tag$ texts
    bool qQuotes = false;           // q'[...]' texts
    bool bracketNames = false;      // [name]
    bool backquoteNames = false;    // `name`
    bool nestedComments = false;    // /* /* */ */ is one comment
    bool hashComments = false;      // # comments to the line end
    bool dashNeedsBlank = false;    // -- starts a comment only before a blank
    bool bangComments = false;      // /*! ... */ holds code
};

// Standard SQL first, then the readings of the servers the program meets
// or could be routed to: Access through its query engine, SQL Server,
// Oracle, PostgreSQL and MySQL.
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

// The tokens of the text, blanks left out. A text, name or comment that is
// not closed runs to the end. In a dialect without bracket or back-quoted
// names, brackets or back quotes around plain words (no quotes, comment
// marks, semicolons or parentheses) still make one name: no server reads
// a statement out of them.
std::vector<Token> Tokenize(const QString& text, const Dialect& dialect = Dialect());

}  // namespace import::sql
