#pragma once
#include <QString>
#include <QStringView>

namespace platform::data {

// Whether PostgreSQL's ODBC driver cuts the text into several statements
// and runs them one after another. It does so, whatever its options, at a
// semicolon that it reads outside quoted texts and names, dollar quotes and
// comments and that more than blanks follow; each piece then reaches the
// server as a statement of its own, and a commit among them ends the
// query's read-only transaction. The text is read by the driver's rules,
// which are not quite the server's: a backslash hides the next character
// in a quoted text after a capital E only (or in every quoted text while
// the server's standard strings are off), and a dollar quote's tag holds
// letters and digits only. True when the reading with standard strings or
// the one without cuts the text, and for a text holding a NUL character,
// after which the driver reads nothing.
bool PostgresDriverCutsText(QStringView text);

// What in the text PostgreSQL's ODBC driver would rewrite before the server
// reads it, whatever SQL_ATTR_NOSCAN says: the first "{", "}", "?" or "@@"
// (as in "@@identity") it holds, wherever it stands, for the driver reads
// quotes and comments its own way and none is trusted to hide one; empty
// when there is none. Escapes in braces become functions, casts and
// parentheses and may lose an argument, "?" becomes a parameter, and
// "@@identity" a value with the character after it dropped. Apart from
// these the driver passes every character on as it stands, but for a
// carriage return it may take out before a line feed and a default it puts
// in place of "()" in an insert.
QString PostgresDriverRewriteMark(QStringView text);

}  // namespace platform::data
