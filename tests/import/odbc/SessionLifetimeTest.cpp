// What a reading query leaves on its server session, and what it holds in
// memory, with the data view's guard left out: the session must hold on its
// own. Another session of the same server looks on.
#include "PostgresStandIn.h"
#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/MemoryBudget.h"
#include "platform/data/Recordset.h"
#include "support/HeapInUse.h"

#include <gtest/gtest.h>

using namespace platform::data;
using namespace odbc_test;
using data_test::FailureFrom;
using testing_support::HeapInUse;

using SessionLifetime = StandInTest;

TEST_F(SessionLifetime, NoAdvisoryLockOutlivesTheQueryThatTookIt) {
    // Every road found to a session-level advisory lock from a reading
    // query: the lock functions themselves, and the functions that run a
    // text as a query of their own. The session stays open (the program may
    // keep it for the next query); another session finds no lock after each.
    const char* const roads[] = {
        "select pg_advisory_lock(5252)",
        "select pg_try_advisory_lock(5252)",
        "select pg_advisory_lock_shared(5252)",
        "select pg_try_advisory_lock_shared(5252)",
        "select pg_advisory_lock(5252) from sales",
        "with l as (select pg_advisory_lock(5252)) select * from l",
        "select * from (select pg_advisory_lock(5252) as l) as t",
        "select * from ts_stat('select to_tsvector(pg_advisory_lock(5252)::text)')",
        "select * from ts_stat('select to_tsvector(pg_advisory_lock(5252)::text)', 'a')",
        "select ts_rewrite('a'::tsquery, 'select ''a''::tsquery, ''b''::tsquery from (select pg_advisory_lock(5252)) as l')",
        "select query_to_xml('select pg_advisory_lock(5252)', true, false, '')",
        "select query_to_xmlschema('select pg_advisory_lock(5252)', true, false, '')",
        "select query_to_xml_and_xmlschema('select pg_advisory_lock(5252)', true, false, '')",
        "select * from ts_stat('select to_tsvector(l::text) from query_to_xml(''select pg_advisory_lock(5252)'', true, "
        "false, '''') as l')",
    };
    Connection querying;
    querying.Open(StandInConnectionText());
    Connection looking;
    looking.Open(StandInConnectionText());
    const QString heldLocks =
        QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and objid = 5252");
    for (const char* road : roads) {
        SCOPED_TRACE(road);
        Recordset records;
        records.Open(QString::fromLatin1(road), querying);  // the lock was taken
        EXPECT_EQ(FirstValue(looking, heldLocks), QStringLiteral("0"));
        // The other session takes the lock at once.
        EXPECT_EQ(FirstValue(looking, QStringLiteral("select pg_try_advisory_lock(5252)")), QStringLiteral("1"));
    }
    // Settings a query changes go with its roll-back: the session is as it
    // was found (nothing set on it, its default not read-only), each query
    // runs read-only all the same, and finds the tables where it did.
    FirstValue(querying, QStringLiteral("select set_config('default_transaction_read_only', 'on', false), "
                                        "set_config('search_path', 'nowhere', false)"));
    EXPECT_EQ(FirstValue(querying, QStringLiteral("select current_setting('default_transaction_read_only') || '/' || "
                                                  "current_setting('transaction_read_only')")),
              QStringLiteral("off/on"));
    EXPECT_EQ(FirstValue(querying, QStringLiteral("select count(*) from sales")), QStringLiteral("4"));
}

TEST_F(SessionLifetime, AResultPastTheBudgetStopsThereWithNothingHeldBesideIt) {
    // The driver used to read the whole result before handing over its
    // first row, so that a result far past the budget took all its memory
    // first. Now the rows come one at a time: when the read passes the
    // budget, the program holds about the budget's worth and a row more.
    constexpr qint64 kBudget = qint64(16) << 20;
    SetMemoryBudget(kBudget);
    qint64 heldAtTheBudget = -1;
    const qint64 before = HeapInUse();
    SetOverBudgetProbe([&] { heldAtTheBudget = HeapInUse() - before; });
    const auto failure = FailureFrom([] {
        Connection connection;
        connection.Open(StandInConnectionText());
        Recordset records;
        records.Open(QStringLiteral("select generate_series(1, 8000000)"), connection);
    });
    SetOverBudgetProbe({});
    SetMemoryBudget(0);
    EXPECT_EQ(failure.Number(), platform::kErrOutOfMemory) << failure.Description().toStdString();
    ASSERT_GE(heldAtTheBudget, 0);
    // The rows read so far take a few times the budget's count (the text's
    // room, the lists around it); the whole result held by the driver would
    // take some hundreds of megabytes.
    EXPECT_LT(heldAtTheBudget, 6 * kBudget) << heldAtTheBudget;
}
