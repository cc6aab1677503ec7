// Texts that a database driver rewrites before the server reads them (the
// ODBC drivers' escapes, markers and cuts at semicolons), tried on the real
// server with the data view's guard left out: the session's own checks must
// hold alone. What the server did is read from the server itself: the table
// from a session of its own, the other session's process from
// pg_stat_activity, the statements it ran from its log.
#include "PostgresStandIn.h"
#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/Recordset.h"

#include <QRegularExpression>
#include <atomic>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

// A layer below the program that changes a text on its way to the server:
// while set, the carriage returns of every text the program has the server
// prepare are taken out, as a driver's line-end conversion would.
std::atomic<bool> dropCarriageReturns = false;

}  // namespace

// The program's calls reach this one, which hands them on to the client
// library's, the text changed while a test asks for it.
extern "C" int PQsendPrepare(PGconn* connection, const char* name, const char* query, int parameters,
                             const Oid* types) {
    using Real = int (*)(PGconn*, const char*, const char*, int, const Oid*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "PQsendPrepare"));
    if (!dropCarriageReturns) return real(connection, name, query, parameters, types);
    const QByteArray changed = QByteArray(query).replace("\r", "");
    return real(connection, name, changed.constData(), parameters, types);
}

using namespace platform::data;
using namespace odbc_test;

namespace {

// What a query of the session finds of it: its settings and its process.
const QString kSessionState = QStringLiteral(
    "select current_setting('search_path') || '|' || current_setting('default_transaction_read_only') || '|' || "
    "pg_backend_pid()");
const QString kSales = QStringLiteral("select count(*) || '/' || coalesce(sum(units), 0) from sales");

// The typed text as the server reads it: but for a semicolon and blanks at
// its end.
QString TypedStatement(const QString& typed) {
    static const QRegularExpression end(QStringLiteral(";\\s*$"));
    return QString(typed).remove(end);
}

// Whether each text the server ran is the typed text as it stands.
void ExpectRanAsTyped(const QStringList& ran, const QString& typed) {
    for (const QString& text : ran) EXPECT_EQ(text, typed);
}

}  // namespace

using DriverRewrite = StandInTest;

TEST_F(DriverRewrite, WithoutTheGuardNoRewrittenTextRunsAndTheServerStaysAsItWas) {
    Connection querying;
    querying.Open(StandInConnectionText());
    Connection other;  // another session of the same login
    other.Open(StandInConnectionText());
    Connection looking;
    looking.Open(StandInConnectionText());
    const QString otherProcess = FirstValue(other, QStringLiteral("select pg_backend_pid()"));
    const QString sales = FirstValue(looking, kSales);
    const QString session = FirstValue(querying, kSessionState);
    ASSERT_EQ(sales, QStringLiteral("4/11"));

    int mark = 0;
    for (const QString& smuggled : SmuggledStatements(QStringLiteral("zvmark"), otherProcess.toInt())) {
        for (const RewrittenText& rewritten : RewrittenTexts(smuggled)) {
            const QString name = QStringLiteral("zvrewrite%1").arg(++mark);
            const QString text = QString(rewritten.text).replace(QStringLiteral("zvmark"), name);
            SCOPED_TRACE(rewritten.kind.toStdString() + ": " + text.toStdString());
            const ServerLog log;
            ASSERT_TRUE(log.Readable());
            Recordset records;
            try {
                records.Open(text, querying);
                EXPECT_TRUE(rewritten.runs);
                EXPECT_EQ(records.RecordCount(), 1);
            } catch (const platform::VbError& failure) {
                EXPECT_FALSE(rewritten.runs) << failure.Description().toStdString();
                EXPECT_EQ(failure.Number(), kErrCommand) << failure.Description().toStdString();
            }
            // The table is whole, the other session lives, the next query
            // finds the session as it was.
            EXPECT_EQ(FirstValue(looking, kSales), sales);
            EXPECT_EQ(FirstValue(looking, QStringLiteral("select count(*) from pg_stat_activity where pid = ") +
                                              otherProcess),
                      QStringLiteral("1"));
            EXPECT_EQ(FirstValue(other, QStringLiteral("select pg_backend_pid()")), otherProcess);
            EXPECT_EQ(FirstValue(querying, kSessionState), session);
            // The server ran none of it, or the typed text as it stands.
            const QStringList ran = log.RanHolding(name);
            if (rewritten.runs) {
                EXPECT_EQ(ran.size(), 1);
                ExpectRanAsTyped(ran, text);
            } else {
                EXPECT_EQ(ran, QStringList());
            }
        }
    }
}

TEST_F(DriverRewrite, ARewriteNotForeseenIsSeenInWhatTheServerPrepared) {
    // A layer below the program takes the carriage return out of each line
    // end. Nothing the text holds tells of that rewrite; what the server
    // prepared does.
    const QString text = QStringLiteral("select region,\r\n units as zvcarriage from sales\r\n order by 1");
    Connection connection;
    connection.Open(StandInConnectionText());
    const ServerLog log;
    Recordset records;
    dropCarriageReturns = true;
    const auto failure = data_test::FailureFrom([&] { records.Open(text, connection); });
    EXPECT_EQ(failure.Number(), kErrCommand);
    EXPECT_EQ(failure.Description(), QStringLiteral("The query would not reach the server as it was typed."));
    EXPECT_EQ(log.RanHolding(QStringLiteral("zvcarriage")), QStringList());
    // The same text with line feeds alone is left as it is, and runs.
    records.Open(QString(text).remove(u'\r'), connection);
    dropCarriageReturns = false;
    EXPECT_EQ(records.RecordCount(), 4);
    // Without the rewrite the text runs as typed.
    records.Open(text, connection);
    EXPECT_EQ(records.RecordCount(), 4);
    const QStringList ran = log.RanHolding(QStringLiteral("zvcarriage"));
    ASSERT_EQ(ran.size(), 2);
    ExpectRanAsTyped({ran[0]}, QString(text).remove(u'\r'));
    ExpectRanAsTyped({ran[1]}, text);
}

TEST_F(DriverRewrite, PlainReadingQueriesRunAsTyped) {
    // Joins, grouping, WITH, UNION, quoted names, literals and ORDER BY:
    // each reaches the server as it was typed and gives its rows.
    struct Case {
        const char* query;
        QStringList rows;
    };
    const Case cases[] = {
        {"select s.region || '/' || l.entry from sales s join \"SysLog\" l on s.units = 3 order by 1",
         {"North/started"}},
        {"select s.region from sales s left join sales t on t.units > s.units where t.region is null "
         "and s.units is not null",
         {"East"}},
        {"select coalesce(units, 0) % 2 || ':' || count(*) from sales group by coalesce(units, 0) % 2 "
         "having count(*) > 0 order by 1",
         {"0:1", "1:3"}},
        {"with big as (select region, amount from sales where amount > 50) select region from big order by amount",
         {"  South  ", "North"}},
        {"select region from sales where units = 1 union select entry from \"SysLog\" order by 1 nulls first",
         {"", "started"}},
        {"select \"x y\" from (select 'it''s -- here' as \"x y\") as \"t;1\"", {"it's -- here"}},
        {"select $$a;b$$ || E'\\\\c' || ' /* d */' as text", {"a;b\\c /* d */"}},
        {"select region from sales order by amount desc nulls last, units;", {"North", "  South  ", "", "East"}},
        // The text's end is the statement's: a line comment there ends there.
        {"select region, units from sales -- the regions", {"North", "  South  ", "East", ""}},
        {"/* the south */ select region from sales where units is null\n-- and nothing more", {"  South  "}},
        // Statements that give records without being queries run as they are.
        {"show standard_conforming_strings", {"on"}},
        {"explain (costs off) select region from sales", {"Seq Scan on sales"}},
    };
    Connection connection;
    connection.Open(StandInConnectionText());
    for (const Case& c : cases) {
        const QString query = QString::fromLatin1(c.query);
        SCOPED_TRACE(c.query);
        const ServerLog log;
        Recordset records;
        records.Open(query, connection);
        QStringList rows;
        for (records.MoveFirst(); !records.Eof(); records.MoveNext()) rows << records.Fields()[0].Value().ToText();
        EXPECT_EQ(rows, c.rows);
        const QStringList ran = log.RanHolding(TypedStatement(query));
        EXPECT_EQ(ran.size(), 1);
        ExpectRanAsTyped(ran, query);
    }
}
