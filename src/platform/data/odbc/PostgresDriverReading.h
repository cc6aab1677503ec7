#pragma once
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

}  // namespace platform::data
