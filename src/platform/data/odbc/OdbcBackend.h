#pragma once
#include "platform/data/Backend.h"

namespace platform::data {

// A server reached through unixODBC: a driver connection text (a SQL Server
// or Oracle route, OdbcRoutes.h, that does not name PostgreSQL's driver).
// The session is read-only where the driver allows it, and every query
// runs in a transaction that is rolled back, so a statement that writes
// leaves nothing behind where the server can undo it; a statement that
// gives no records fails as a refused query. Each query has a session of
// its own, closed after it. A PostgreSQL server reached this way (through a
// data source name) is refused: its road is PostgresBackend.h.
// Failures carry the driver's own message; SQLSTATEs of a refused login
// give kErrAuthentication, those of an unreachable server or service
// kErrGeneralFailure.
std::unique_ptr<Backend> OpenOdbc(const QString& driverText);

}  // namespace platform::data
