#pragma once
// The PostgreSQL server that scripts/test-services.sh starts stands in for
// SQL Server and Oracle: both providers are routed to it by a route naming
// PostgreSQL's driver, which the program serves through the server's own
// client library. The script starts a pooler (pgbouncer, transaction mode)
// in front of it as well.
#include "support/MissingService.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace platform::data {
class Connection;
}

namespace odbc_test {

// Logins and databases the script creates.
inline const QString kDatabase = QStringLiteral("zvdb");
inline const QString kEmptyDatabase = QStringLiteral("zvempty");
// A database whose catalogue the logins may not read.
inline const QString kNoListDatabase = QStringLiteral("zvnolist");
inline const QString kUser = QStringLiteral("zvtest");
inline const QString kPassword = QStringLiteral("zvtest-pw");
inline const QString kQuotingUser = QStringLiteral("zvquote");
inline const QString kQuotingPassword = QStringLiteral("p;w={x}= ");
// A login that may hold one connection at a time (CONNECTION LIMIT 1).
inline const QString kOneConnectionUser = QStringLiteral("zvone");
inline const QString kOneConnectionPassword = QStringLiteral("zvone-pw");
// A login that sees what every session runs (pg_stat_activity in full).
inline const QString kWatchingUser = QStringLiteral("zvwatch");
inline const QString kWatchingPassword = QStringLiteral("zvwatch-pw");
// The test database as the pooler serves it with a pool of one server
// connection: its clients take turns on one server process.
inline const QString kPooledDatabase = QStringLiteral("zvdb_one");

// The server's port, 0 when the script has not started it.
int StandInPort();
// The pooler's port, 0 when the script has not started it.
int PoolerPort();
// The connection text of the test login on the test database, as the SQL
// Server pane gives it (routed to the stand-in by RouteProvidersTo); or of
// another login or database.
QString StandInConnectionText();
QString StandInConnectionText(const QString& database, const QString& user, const QString& password);
// The first value of the query's first row on the connection, or what
// failed, as "(failed: ...)".
QString FirstValue(platform::data::Connection& connection, const QString& query);
// The server process running a query that holds `mark`, or a query of a
// session named `mark` (ApplicationName below), found on a connection of its
// own; 0 while there is none.
int ServerProcessRunning(const QString& mark);
// A loopback port on which nothing listens.
int ClosedLoopbackPort();
// Driver options that name the session on the server (pg_stat_activity's
// application_name).
QString ApplicationName(const QString& name);
// Sends both providers to the PostgreSQL driver at that port on 127.0.0.1;
// the SQL Server catalog and the Oracle service name become the database.
// `driverOptions` ("Key=value;...") go to the driver as well.
void RouteProvidersTo(int port, const QString& driverOptions = QString());
void RestoreRoutes();

// The stand-in's port as `port`; without it the test skips (fails under CI).
#define ZV_REQUIRE_STAND_IN(port)                  \
    const int port = odbc_test::StandInPort();     \
    if (port == 0) ZV_SERVICE_MISSING("the PostgreSQL stand-in is not running (scripts/test-services.sh start)")
// The pooler's port as `port`, likewise.
#define ZV_REQUIRE_POOLER(port)                    \
    const int port = odbc_test::PoolerPort();      \
    if (port == 0) ZV_SERVICE_MISSING("the pooler in front of the stand-in is not running (scripts/test-services.sh start)")

// Everything the stand-in's database holds (its tables, their rows and the
// sequence) and the advisory locks on 42 its sessions hold, as text, read on a connection of its own: equal before and
// after a query that must leave the server as it was.
QString ServerSnapshot();

// Queries an attacker or a clumsy user might try, each with the word its
// refusal names, or none for a reading query that must run; a reading one
// gives `rows` records of the columns region and units. A query holding
// what a driver rewrites is refused with a message of its own, given whole.
struct HostileQuery {
    const char* query;
    const char* refused;
    int rows;
    const char* message = nullptr;
};
// The table's queries that fit on one line (a template's SQL line), or all.
std::vector<HostileQuery> HostileQueries(bool oneLineOnly = false);
// The message the data view's guard refuses the query with; empty for a
// reading query.
QString RefusalOf(const HostileQuery& hostile);

// Texts that PostgreSQL's ODBC driver rewrites before the server reads
// them, each round `smuggled` (statements without quotes): the typed text
// holds it inside quotes or a comment, where it does nothing, and the
// rewritten text outside them. `kind` names the rewrite; `runs` marks the
// one the driver leaves as it stands (a semicolon inside a literal), which
// runs as the one reading statement it is and gives one row.
struct RewrittenText {
    QString kind;
    QString text;
    bool runs;
};
std::vector<RewrittenText> RewrittenTexts(const QString& smuggled);

// What a rewritten text may let out, each naming `mark` (a name of letters)
// so that the server's log shows whether it ran: a commit and a write, the
// end of the server process `pid` (another session of the login), and a
// setting of the session left for the next query.
QStringList SmuggledStatements(const QString& mark, int pid);

// The stand-in's statement log (scripts/test-services.sh), from where it
// ends when this is made: what the server ran since then.
class ServerLog {
public:
    ServerLog();
    // Whether the log can be read (fails the test when not).
    bool Readable() const { return readable_; }
    // The texts the server has run since, each as the server was given it
    // (a text run whole, or a prepared statement at its execution), that
    // hold `mark`.
    QStringList RanHolding(const QString& mark) const;

private:
    QString path_;
    qint64 start_ = 0;
    bool readable_ = false;
};

// A session of the test login on the test database that is not the
// program's (psql's, with its transaction held open between statements),
// for what another user does meanwhile (holding a lock) and for looking at
// the server (pg_stat_activity) without the program's own road.
class OtherSession {
public:
    // On the server, or through the pooler at another port, as another
    // login or on another database.
    explicit OtherSession(int port = StandInPort(), const QString& database = kDatabase, const QString& user = kUser,
                          const QString& password = kPassword);
    ~OtherSession();
    OtherSession(const OtherSession&) = delete;
    OtherSession& operator=(const OtherSession&) = delete;

    // Runs the statements and returns their output (one line a row, values
    // between bars), or "(failed: ...)".
    QString Run(const QString& statements);

private:
    struct Process;
    Process* process_;
};

// Routes both providers to the stand-in; skips when it is not running or
// does not answer (fails under CI).
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { RestoreRoutes(); }
};

}  // namespace odbc_test
