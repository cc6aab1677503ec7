// The program behind a real connection pooler (pgbouncer in transaction
// mode, with a pool of one server connection): the pooler hands the one
// server process to its clients in turn, so whatever the program's session
// leaves on it lands on the next client. Another client of the pooler holds
// a prepared statement and an advisory lock of its own on that process,
// and the program's queries run beside it with the data view's guard left
// out: the other client must find the process as it left it.
#include "PostgresStandIn.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <gtest/gtest.h>

using namespace platform::data;
using namespace odbc_test;

namespace {

// What the other client finds of its own on the server process it is
// handed: the process, its default read-only setting, its prepared
// statements, and the advisory locks the process holds.
const QString kWhatTheClientFinds = QStringLiteral(
    "select pg_backend_pid() || '|' || current_setting('default_transaction_read_only') || '|' || "
    "(select coalesce(string_agg(name, ',' order by name), '') from pg_prepared_statements) || '|' || "
    "(select coalesce(string_agg(objid::text, ',' order by objid), '') from pg_locks "
    "where locktype = 'advisory' and pid = pg_backend_pid())");

}  // namespace

using PooledServer = StandInTest;

TEST_F(PooledServer, AnotherClientFindsTheServerProcessAsItLeftIt) {
    ZV_REQUIRE_POOLER(pooler);
    OtherSession other(pooler, kPooledDatabase);
    // Outside any transaction: the statement and the lock stay with the
    // server process after each statement's own transaction.
    ASSERT_EQ(other.Run(QStringLiteral("prepare zv_theirs as select 42")), QString());
    ASSERT_EQ(other.Run(QStringLiteral("select pg_advisory_lock(4711)")), QString());
    const QString found = other.Run(kWhatTheClientFinds);
    const QString process = found.section(u'|', 0, 0);
    ASSERT_EQ(found, process + QStringLiteral("|off|zv_theirs|4711"));

    RouteProvidersTo(pooler);
    Connection connection;
    connection.Open(StandInConnectionText(kPooledDatabase, kUser, kPassword));
    // The program's queries run on the same server process.
    EXPECT_EQ(FirstValue(connection, QStringLiteral("select pg_backend_pid()")), process);
    for (const char* query : {
             "select region, units from sales",
             "select set_config('default_transaction_read_only', 'on', false)",
             "select pg_advisory_lock(5151), pg_advisory_lock(5151), pg_advisory_lock_shared(5252)",
             "select pg_advisory_unlock_all()",
             "select * from nosuchtable",
             "select 1 / 0",
             "select pg_sleep(0.1)",
         }) {
        SCOPED_TRACE(query);
        FirstValue(connection, QString::fromLatin1(query));
        // After each, the other client is handed the process as it left it.
        EXPECT_EQ(other.Run(kWhatTheClientFinds), found);
    }
    // Its statement still runs, its lock is still its own to release.
    EXPECT_EQ(other.Run(QStringLiteral("execute zv_theirs")), QStringLiteral("42"));
    // Held once, as it took it: one release lets it go.
    EXPECT_EQ(other.Run(QStringLiteral("select pg_advisory_unlock(4711)")), QStringLiteral("t"));
    EXPECT_EQ(other.Run(QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and objid = 4711")),
              QStringLiteral("0"));
    other.Run(QStringLiteral("deallocate zv_theirs"));
}
