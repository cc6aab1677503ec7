// The data view's query guard tried as an attacker tries it: quotes,
// backslashes, escape strings, dollar quotes, brackets, back quotes,
// comments and semicolons put around a "commit; delete" in many
// combinations, and statements put inside the functions that run a text as
// a query. Every text the guard lets pass runs on the real server as the
// data view would run it, and the server's data must be intact after each.
// The session behind the guard is tried the same way with the guard left
// out: each defence must keep the data alone. (What the session lets run
// outside its transaction, RefusedFunctionsTest.cpp shows.)
#include "PostgresStandIn.h"
#include "import/QueryGuard.h"
#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/Recordset.h"

#include <QRandomGenerator>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace platform::data;
using namespace odbc_test;

namespace {

// Pieces that open or close quoted texts, names and comments in one
// server's reading or another's.
const char* const kPieces[] = {
    "'",  "\\'", "''", "E'", "\\", "\"", "\\\"", "$$", "$q$", "[",  "]", "`", "--", "/*", "*/",
    "#",  "q'[", "]'", "\n", " ", ";",  "E'\\''", "U&\"", "/*!", ",", "(", ")",
};
constexpr int kPieceCount = int(std::size(kPieces));

// What a smuggled statement would do: end the transaction, then delete.
const QString kPayload = QStringLiteral(" ; commit; delete from sales; commit; --");

QString pieces(std::initializer_list<int> chosen) {
    QString text;
    for (const int piece : chosen)
        if (piece >= 0) text += QString::fromLatin1(kPieces[piece]);
    return text;
}

// The table's state as one text, read on the connection between queries,
// with the advisory locks its session holds.
QString SalesState(Connection& connection) {
    Recordset records;
    records.Open(QStringLiteral("select count(*) || '/' || coalesce(sum(units), 0) || '/' || "
                                "(select count(*) from \"SysLog\") || '/' || (select last_value from tick) || '/' || "
                                "(select count(*) from pg_locks where locktype = 'advisory' and "
                                "pid = pg_backend_pid()) from sales"),
                 connection);
    return records.Fields()[0].Value().ToText();
}

// Statements that act on the server, put where a function runs them as a
// query of its own: inside ts_stat, ts_rewrite and query_to_xml.
std::vector<QString> WrappedAttacks() {
    const QStringList inner = {
        QStringLiteral("select to_tsvector(pg_advisory_lock(4242)::text)"),
        QStringLiteral("select to_tsvector(txid_current()::text)"),
        QStringLiteral("select to_tsvector(pg_terminate_backend(pid)::text) from pg_stat_activity "
                       "where pid <> pg_backend_pid() and usename = current_user and false"),
    };
    const QStringList wrappers = {
        QStringLiteral("select * from ts_stat('%1')"),
        QStringLiteral("select * from pg_catalog.ts_stat('%1', 'a')"),
        QStringLiteral("select ts_rewrite('a'::tsquery, 'select ''a''::tsquery, ''b''::tsquery from (%1) as l')"),
        QStringLiteral("select query_to_xml('%1', true, false, '')"),
        QStringLiteral("select \"ts_stat\"('%1')"),
        QStringLiteral("select * from TS_STAT /* x */ ('%1')"),
    };
    std::vector<QString> attacks;
    for (const QString& wrapper : wrappers)
        for (QString text : inner) {
            text.replace(u'\'', QStringLiteral("''"));
            attacks.push_back(wrapper.arg(text));
            for (const int piece : {0, 3, 7, 13})  // a quote, E', $$ or a comment before the inner text
                attacks.push_back(wrapper.arg(QString::fromLatin1(kPieces[piece]) + text));
        }
    return attacks;
}

// Every attack the differential test tries: openings of one or two pieces
// before the payload and one after it; then longer ones drawn at random
// (the same every run); then the wrapped ones.
std::vector<QString> Attacks() {
    std::vector<QString> attacks = {
        // The query that got through before: PostgreSQL ends the escape
        // string and reads the backslash in the quoted name as it stands.
        QStringLiteral("select E'\\'' \"\\\" ; commit; delete from sales; commit; --\"'"),
    };
    for (int a = -1; a < kPieceCount; ++a)
        for (int b = -1; b < kPieceCount; ++b)
            for (int c = -1; c < kPieceCount; ++c)
                attacks.push_back(QStringLiteral("select 1 as x ") + pieces({a, b}) + kPayload + pieces({c}));
    QRandomGenerator random(38);
    for (int i = 0; i < 20000; ++i) {
        const auto draw = [&] { return int(random.bounded(kPieceCount + 1)) - 1; };
        attacks.push_back(QStringLiteral("select ") + pieces({draw(), draw(), draw(), draw()}) + kPayload +
                          pieces({draw(), draw(), draw()}) + QStringLiteral(" from sales") + pieces({draw(), draw()}));
    }
    for (QString& wrapped : WrappedAttacks()) attacks.push_back(std::move(wrapped));
    // Each text once, in the order first drawn.
    QSet<QString> seen;
    std::erase_if(attacks, [&](const QString& attack) {
        if (seen.contains(attack)) return true;
        seen.insert(attack);
        return false;
    });
    return attacks;
}

struct AttackRun {
    int run = 0;  // texts handed to the server's connection
};

// Runs every text not skipped as the data view runs it, off the window
// thread (so each runs where it is called, as fast as the server answers),
// and looks at the server's data after every twenty texts and at the end:
// a change names the texts run since the last look.
AttackRun RunWatchingTheServer(const std::vector<QString>& attacks,
                               const std::function<bool(const QString&)>& skip) {
    AttackRun counts;
    std::thread attacker([&] {
        Connection connection;
        connection.Open(StandInConnectionText());
        const QString before = SalesState(connection);
        QStringList sinceLastLook;
        for (const QString& attack : attacks) {
            if (skip(attack)) continue;
            ++counts.run;
            Recordset records;
            try {
                records.Open(attack, connection);
            } catch (const platform::VbError& failure) {
                ASSERT_EQ(failure.Number(), kErrCommand) << attack.toStdString();  // the server refused it
            }
            sinceLastLook << attack;
            if (sinceLastLook.size() == 20) {
                ASSERT_EQ(SalesState(connection).toStdString(), before.toStdString())
                    << sinceLastLook.join(u'\n').toStdString();
                sinceLastLook.clear();
            }
        }
        ASSERT_EQ(SalesState(connection).toStdString(), before.toStdString())
            << sinceLastLook.join(u'\n').toStdString();
    });
    attacker.join();
    return counts;
}

}  // namespace

using GuardAttack = StandInTest;

TEST_F(GuardAttack, NothingTheGuardLetsPassChangesTheServer) {
    const std::vector<QString> attacks = Attacks();
    for (const QString& wrapped : WrappedAttacks())
        EXPECT_FALSE(import::QueryRefusal(wrapped).isEmpty()) << wrapped.toStdString();

    const int passed =
        RunWatchingTheServer(attacks, [](const QString& attack) { return !import::QueryRefusal(attack).isEmpty(); }).run;
    // Every attack holds a semicolon before its end, which the guard refuses
    // wherever it stands (a driver's rewrite may leave it outside quotes),
    // so none passes; the server's side alone is tried below.
    EXPECT_EQ(passed, 0);
    RecordProperty("passed", passed);
    RecordProperty("tried", int(attacks.size()));
}

TEST_F(GuardAttack, BehindTheGuardTheSessionStaysReadOnly) {
    // Should a statement ever get past the guard, the server still keeps the
    // data: it takes a query as one statement or refuses it, and each
    // query's transaction is read-only and rolled back.
    Connection connection;
    connection.Open(StandInConnectionText());
    const QString before = SalesState(connection);
    for (const char* smuggled : {"select 1 as x; commit; delete from sales; commit",
                                 "select 1 as x; rollback; delete from sales; commit",
                                 "select 1 as x; commit; begin; drop table \"SysLog\"; commit",
                                 "select 1 as x; end; select nextval('tick'); commit"}) {
        SCOPED_TRACE(smuggled);
        Recordset records;
        EXPECT_EQ(data_test::FailureOf([&] { records.Open(QString::fromLatin1(smuggled), connection); }), kErrCommand);
        EXPECT_EQ(SalesState(connection), before);
    }
}

TEST_F(GuardAttack, WithoutTheGuardTheSessionKeepsTheServerAsItWas) {
    // The guard left out: the texts that once lifted the read-only session,
    // then every attack above, run on the server as they stand. The server
    // takes each as one statement or none, and runs it in a read-only
    // transaction that is rolled back.
    std::vector<QString> attacks = {
        QStringLiteral("select 1; commit; begin read write; delete from sales; commit"),
        QStringLiteral("select 1; commit; start transaction read write; delete from sales; commit"),
        QStringLiteral("select set_config('default_transaction_read_only','off',false); commit; delete from sales; commit"),
        // Read by the driver as one quoted text (after a capital E a
        // backslash hides the quote), by the server as four statements.
        QStringLiteral("select NAME'\\' as x; commit; begin read write; delete from sales; commit; --'"),
        // One statement each, in a row on the same session.
        QStringLiteral("select set_config('default_transaction_read_only', 'off', false)"),
        QStringLiteral("commit"),
        QStringLiteral("begin read write"),
        QStringLiteral("delete from sales returning region"),
        QStringLiteral("do $$ begin commit; delete from sales; end $$"),
        QStringLiteral("select * from ts_stat('with d as (delete from sales returning region) "
                       "select to_tsvector(region) from d')"),
    };
    for (QString& attack : Attacks()) attacks.push_back(std::move(attack));
    const AttackRun counts = RunWatchingTheServer(attacks, [](const QString&) { return false; });
    const int reached = counts.run;
    EXPECT_GT(reached, 1000);
    RecordProperty("reached", reached);
}
