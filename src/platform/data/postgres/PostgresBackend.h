#pragma once
#include "platform/data/Backend.h"

namespace platform::data {

class ConnectionText;

// A PostgreSQL server, or a pooler in front of one, reached through the
// server's own client library: the route of a provider that names
// PostgreSQL's driver (PostgresRoute.h).
//
// Every statement the program sends runs inside the query's own
// transaction, begun read-only and rolled back: nothing is set on the
// session and nothing runs outside a transaction, so a server process
// that a pooler hands to other clients in turn is left as it was found.
// Inside it:
// - the typed text is prepared on the server as a named statement, which
//   runs nothing: the server parses it as one statement or refuses it;
// - the server is asked what it prepared (pg_prepared_statements), and
//   unless that is the typed text, byte for byte, nothing of it runs;
// - a statement that describes no result columns is refused;
// - the prepared statement runs, and its rows come one at a time, each
//   counted against the memory budget before it is kept;
// - what the query left that the roll-back does not undo (prepared
//   statements, the program's own among them, and session-level advisory
//   locks) is undone (SessionHoldings.h), then the transaction is rolled
//   back.
// Cancel sends the protocol's cancel request in every phase (the login,
// the check, the run, the rows). A result refused past the budget, or an
// allocation that fails, ends the session (the next query opens another).
std::unique_ptr<Backend> OpenPostgres(const ConnectionText& route);

}  // namespace platform::data
