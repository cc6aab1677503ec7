// The data view's query guard tried as an attacker tries it: quotes,
// backslashes, escape strings, dollar quotes, brackets, back quotes,
// comments and semicolons put around a "commit; delete" in many
// combinations. Every text the guard lets pass runs on the real server as
// the data view would run it, and the server's data must be intact after
// each.
#include "PostgresStandIn.h"
#include "import/QueryGuard.h"
#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/ProviderTexts.h"
#include "platform/data/Recordset.h"

#include <QRandomGenerator>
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

// The table's state as one text, read on the connection between queries.
QString SalesState(Connection& connection) {
    Recordset records;
    records.Open(QStringLiteral("select count(*) || '/' || coalesce(sum(units), 0) || '/' || "
                                "(select count(*) from \"SysLog\") || '/' || (select last_value from tick) from sales"),
                 connection);
    return records.Fields()[0].Value().ToText();
}

}  // namespace

using GuardAttack = StandInTest;

TEST_F(GuardAttack, NothingTheGuardLetsPassChangesTheServer) {
    std::vector<QString> attacks = {
        // The query that got through before: PostgreSQL ends the escape
        // string and reads the backslash in the quoted name as it stands.
        QStringLiteral("select E'\\'' \"\\\" ; commit; delete from sales; commit; --\"'"),
    };
    // Every opening of one or two pieces before the payload and one piece
    // after it; then longer ones drawn at random (the same every run).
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

    // Off the window thread the queries run where they are called (no
    // thread and event loop of their own each), as fast as the server answers.
    int passed = 0;
    std::thread attacker([&] {
        Connection connection;
        connection.Open(SqlServerConnectionText(QStringLiteral("stand-in"), kDatabase, kUser, kPassword));
        const QString before = SalesState(connection);
        for (const QString& attack : attacks) {
            if (!import::QueryRefusal(attack).isEmpty()) continue;
            ++passed;
            Recordset records;
            try {
                records.Open(attack, connection);
            } catch (const platform::VbError& failure) {
                ASSERT_EQ(failure.Number(), kErrCommand) << attack.toStdString();  // the server refused it
            }
            ASSERT_EQ(SalesState(connection), before) << attack.toStdString();
        }
    });
    attacker.join();
    // Some texts pass (their payload is quoted or commented out in every
    // reading), so the server's side is tried too.
    EXPECT_GT(passed, 100);
    RecordProperty("passed", passed);
    RecordProperty("tried", int(attacks.size()));
}

TEST_F(GuardAttack, BehindTheGuardTheSessionStaysReadOnly) {
    // Should a statement ever get past the guard, the server still keeps the
    // data: each query's transaction is read-only and rolled back, and the
    // session is read-only, so that a commit only begins another read-only
    // transaction.
    Connection connection;
    connection.Open(SqlServerConnectionText(QStringLiteral("stand-in"), kDatabase, kUser, kPassword));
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
