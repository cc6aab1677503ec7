#pragma once
#include <QString>
#include <utility>
#include <vector>

namespace platform::data {

class ConnectionText;

// Whether a driver connection text (a provider's route, OdbcRoutes.h) names
// PostgreSQL's driver: DRIVER={PostgreSQL Unicode}, {PostgreSQL ANSI},
// {PostgreSQL}, or the driver's library by its file name (psqlodbc...).
// Such a route is served by the server's own client library, not by ODBC.
bool NamesPostgresDriver(const ConnectionText& route);

// The client library's connection keywords for such a route, each with its
// value: the route's Servername (or Server), Port, Database, UID (or
// Username, User) and PWD (or Password), its SSLmode, and the keywords its
// pqopt value gives ("application_name=x ..."). Keys of the driver that
// mean nothing to the client library (ReadOnly, UseDeclareFetch,
// LFConversion, ...) are left out; so is ConnSettings, statements the driver
// would run on the session when it opens, which the program never runs. The
// texts go to the server as UTF-8.
using PostgresLogin = std::vector<std::pair<QByteArray, QByteArray>>;
PostgresLogin LoginFromRoute(const ConnectionText& route);

}  // namespace platform::data
