/*
 * Runs the data layer's connections and recordsets through ODBC against a PostgreSQL server that
 * takes the place of both database kinds. The StandInTest fixture points the two providers at that
 * server before a test body starts, so a test builds a connection text, opens it and checks
 * values, states or error numbers. Thrown failures are caught by FailureFrom and FailureOf and
 * compared by number, and by wording where the driver's or server's own message must come through.
 * The two tests without the fixture check what happens when a server cannot be reached or a driver
 * is not installed.
 */
#include "PostgresStandIn.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/ProviderTexts.h"
#include "platform/data/odbc/OdbcRoutes.h"

#include <gtest/gtest.h>

using namespace platform::data;
using namespace odbc_test;
using data_test::FailureFrom;
using data_test::FailureOf;
using data_test::Query;

namespace {

// The data source name has no effect while the fixture's route is in force: that route has places
// for database, user and password only, and fixes the server and port itself.
QString SqlServer(const QString& user, const QString& password, const QString& catalog = kDatabase) {
    return SqlServerConnectionText(QStringLiteral("stand-in"), catalog, user, password);
}

}  // namespace

using OdbcStandIn = StandInTest;

TEST_F(OdbcStandIn, BothProvidersListTheTablesAndViewsTheLoginCanRead) {
    // The server's own catalogue, with no listing view made for the
    // program: what the login may read, tables and views.
    const auto listed = [](const QString& connectionText) {
        Connection connection;
        connection.Open(connectionText);
        EXPECT_TRUE(connection.ListsTables());
        Recordset list = connection.OpenSchema(adSchemaTables);
        QStringList tables;
        // The empty database below runs through here too: with no rows, Eof() has to hold straight
        // after MoveFirst().
        for (list.MoveFirst(); !list.Eof(); list.MoveNext())
            tables << list.Fields()[QStringLiteral("TABLE_NAME")].Value().ToText() + u'/' +
                          list.Fields()[QStringLiteral("TABLE_TYPE")].Value().ToText();
        // Sorting makes the result independent of the server's order. The comparison is
        // case-sensitive, so "SysLog" comes before "sales" in the expected list.
        tables.sort();
        return tables;
    };
    const QStringList all = {"SysLog/TABLE", "sales/TABLE", "units_by_region/VIEW"};
    EXPECT_EQ(listed(SqlServer(kUser, kPassword)), all);
    EXPECT_EQ(listed(OracleLoginText(kDatabase, kUser, kPassword)), all);
    // Same database, other login: the list has to shrink to the one table this login may read.
    EXPECT_EQ(listed(SqlServer(kQuotingUser, kQuotingPassword)), QStringList{"sales/TABLE"});
    EXPECT_EQ(listed(OracleQueryText(kEmptyDatabase, kUser, kPassword)), QStringList());
    // Neither name exists on the server, so the lists above cannot have come from relations called
    // that.
    EXPECT_EQ(Query(SqlServer(kUser, kPassword),
                    QStringLiteral("select count(*) from pg_class where relname in ('sysobjects', 'user_tables')"))
                  .rows[0][0],
              QStringLiteral("0"));
}

TEST_F(OdbcStandIn, QueryGivesTheServersValuesWithNullsToldApart) {
    // PostgreSQL puts nulls last in an ascending sort; "nulls first" brings the row without units
    // to index 0, and the rest follow by units.
    const auto sales = Query(OracleQueryText(kDatabase, kUser, kPassword),
                             QStringLiteral("select region, amount, units from sales order by units nulls first"));
    EXPECT_EQ(sales.names, (QStringList{"region", "amount", "units"}));
    // An assertion, not an expectation: the checks below index up to row 3 and must not run on a
    // shorter result.
    ASSERT_EQ(sales.rows.size(), 4u);
    // The spaces around the region and the trailing zero of 80.00 have to survive, and a null has
    // to read differently from an empty text.
    EXPECT_EQ(sales.rows[0], (QStringList{"  South  ", "80.00", "<null>"}));
    EXPECT_EQ(sales.rows[1], (QStringList{"<null>", "15.25", "1"}));
    EXPECT_EQ(sales.rows[3], (QStringList{"East", "<null>", "7"}));
}

TEST_F(OdbcStandIn, ValuesThatNeedQuotingReachTheServerWhole) {
    EXPECT_EQ(Query(SqlServer(kQuotingUser, kQuotingPassword), QStringLiteral("select count(*) from sales")).rows[0][0],
              QStringLiteral("4"));
    // The same password without its outer white space must be refused. This shows that the login
    // above passed because those characters arrived, not because the server overlooks them.
    const auto failure = FailureFrom([] { Query(SqlServer(kQuotingUser, kQuotingPassword.trimmed()), "select 1"); });
    EXPECT_EQ(failure.Number(), kErrAuthentication);
}

TEST_F(OdbcStandIn, WrongPasswordIsAnAuthenticationFailure) {
    // A wrong password, an empty one and an unknown user must give the same error number, over
    // both kinds of connection text.
    for (const QString& text : {SqlServer(kUser, QStringLiteral("wrong")), OracleLoginText(kDatabase, kUser, QString()),
                                SqlServer(QStringLiteral("nobody"), kPassword)}) {
        SCOPED_TRACE(text.toStdString());
        Connection connection;
        const auto failure = FailureFrom([&] { connection.Open(text); });
        EXPECT_EQ(failure.Number(), kErrAuthentication);
        EXPECT_FALSE(failure.Description().isEmpty());  // the driver's own words
        EXPECT_EQ(connection.State(), adStateClosed);
    }
}

TEST_F(OdbcStandIn, StoppedServerIsAGeneralFailure) {
    // SetUp has already reached the real server by now, so the new port is the only thing that
    // differs from a working connection.
    RouteProvidersTo(ClosedLoopbackPort());
    for (const QString& text : {SqlServer(kUser, kPassword), OracleLoginText(kDatabase, kUser, kPassword)}) {
        SCOPED_TRACE(text.toStdString());
        Connection connection;
        const auto failure = FailureFrom([&] { connection.Open(text); });
        EXPECT_EQ(failure.Number(), kErrGeneralFailure);
        EXPECT_TRUE(failure.Description().contains(QStringLiteral("refused"), Qt::CaseInsensitive))
            << failure.Description().toStdString();
    }
}

TEST_F(OdbcStandIn, RefusedQueryKeepsTheServersMessage) {
    Connection connection;
    connection.Open(SqlServer(kUser, kPassword));
    Recordset records;
    const auto failure = FailureFrom([&] { records.Open(QStringLiteral("select * from nosuchtable"), connection); });
    EXPECT_EQ(failure.Number(), kErrCommand);
    EXPECT_TRUE(failure.Description().contains(QStringLiteral("nosuchtable"))) << failure.Description().toStdString();
    // The same Recordset is opened again below, so a refused Open must leave it closed and not
    // half open.
    EXPECT_EQ(records.State(), adStateClosed);
    records.Open(QStringLiteral("select 1 as one"), connection);  // the connection stays usable
    EXPECT_EQ(records.RecordCount(), 1);
}

// The real FreeTDS driver (the default route) against a loopback port where
// nothing listens: the server cannot be reached.
TEST(OdbcFreeTds, ClosedPortIsAGeneralFailure) {
    // Adds a port to the route already set and leaves the rest of it alone, so the driver under
    // test stays the one that route names.
    SetOdbcRoute(QStringLiteral("SQLOLEDB.1"), OdbcRoute(QStringLiteral("SQLOLEDB.1")) +
                                                   QStringLiteral(";PORT=%1").arg(ClosedLoopbackPort()));
    Connection connection;
    const auto failure = FailureFrom([&] {
        connection.Open(SqlServerConnectionText(QStringLiteral("127.0.0.1"), QStringLiteral("master"), QStringLiteral("sa"),
                                                QStringLiteral("pw")));
    });
    // A route outlives the test that sets it, so it is put back before the checks and later tests
    // do not inherit the closed port.
    RestoreRoutes();
    EXPECT_EQ(failure.Number(), kErrGeneralFailure) << failure.Description().toStdString();
    // The driver's name in the text shows that it was loaded and made the attempt itself; a
    // missing driver would also fail, but for another reason.
    EXPECT_TRUE(failure.Description().contains(QStringLiteral("FreeTDS"))) << failure.Description().toStdString();
}

// Debian has no Oracle driver: the default route names one that is not
// installed, and the failure says so instead of posing as a login problem.
TEST(OdbcOracle, MissingDriverIsReportedAsSuch) {
    Connection connection;
    const auto failure = FailureFrom([&] {
        connection.Open(OracleLoginText(QStringLiteral("ORCL"), QStringLiteral("scott"), QStringLiteral("tiger")));
    });
    EXPECT_EQ(failure.Number(), kErrProviderNotFound) << failure.Description().toStdString();
    EXPECT_TRUE(failure.Description().contains(QStringLiteral("Oracle"))) << failure.Description().toStdString();
}

TEST_F(OdbcStandIn, StatementsThatWriteLeaveNothingBehind) {
    // Past the data view's guard, every query still runs in a read-only
    // transaction that is rolled back: a write is refused, and a commit
    // smuggled after it cannot keep anything.
    Connection connection;
    // One connection carries the whole list, so a refused statement must also leave the session
    // fit for the next one.
    connection.Open(SqlServer(kUser, kPassword));
    // Covers table changes, row changes, writes that return rows, several statements in one text,
    // a write inside a "with" clause, and a plain select whose function moves a sequence.
    for (const char* statement :
         {"create table scratch(x int)", "drop table sales", "delete from sales", "insert into sales values ('West', 1, 1)",
          "delete from sales returning region", "select 1 as x; delete from sales; commit",
          "select 1 as x; drop table sales; commit", "with gone as (delete from sales returning *) select * from gone",
          "select nextval('tick')"}) {
        SCOPED_TRACE(statement);
        Recordset records;
        EXPECT_EQ(FailureOf([&] { records.Open(QString::fromLatin1(statement), connection); }), kErrCommand);
    }
    // A reading query after them runs as ever.
    Recordset records;
    records.Open(QStringLiteral("select count(*) from sales"), connection);
    EXPECT_EQ(records.Fields()[0].Value().ToText(), QStringLiteral("4"));
    // The count is repeated over a new connection: the first came from the session that tried the
    // writes, the second shows what the database really kept.
    connection.Close();
    EXPECT_EQ(Query(SqlServer(kUser, kPassword), QStringLiteral("select count(*) from sales")).rows[0][0],
              QStringLiteral("4"));
    EXPECT_EQ(Query(SqlServer(kUser, kPassword),
                    QStringLiteral("select count(*) from information_schema.tables where table_name = 'scratch'"))
                  .rows[0][0],
              QStringLiteral("0"));
    // A sequence, which no roll-back puts back, has not moved either.
    EXPECT_EQ(Query(SqlServer(kUser, kPassword), QStringLiteral("select is_called from tick")).rows[0][0],
              QStringLiteral("0"));
}
