#pragma once
#include "platform/data/Backend.h"

namespace platform::data {

class ConnectionText;

// A server reached through unixODBC (SQL Server and Oracle texts, served by
// the drivers OdbcRoutes.h names). The session is read-only where the
// driver allows it, and every query runs in a transaction that is rolled
// back, so a statement that writes leaves nothing behind where the server
// can undo it; a statement that gives no records fails as a refused query.
// Nothing a query does outlives it: on PostgreSQL what a roll-back leaves
// (advisory locks, cursors, prepared statements, temporary tables) is
// released after each query; on other servers each query has a session of
// its own. On PostgreSQL a query reaches the server as one statement and as
// it was typed (its driver's rewriting refused), or not at all, its result
// comes in blocks of rows from a cursor the program declares over it, and
// Cancel reaches the server whatever the query is doing. A result refused
// past the memory budget ends the session, which gives the driver's
// buffers back.
// Failures carry the driver's own message; SQLSTATEs of a refused login
// give kErrAuthentication, those of an unreachable server or service
// kErrGeneralFailure.
std::unique_ptr<Backend> OpenOdbc(const ConnectionText& text);

}  // namespace platform::data
