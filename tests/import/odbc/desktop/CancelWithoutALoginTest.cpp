// A server query's Cancel where no login is possible or a login would reach
// the wrong server process: the login limited to one connection, the server
// at its connection limit, and a pooler (pgbouncer, transaction mode) whose
// pool holds one server connection shared with another client. Cancel is
// pressed with the pointer on the please-wait window's button through the X
// server, while the query sleeps on the server or waits on a lock another
// session holds; pg_stat_activity, read on a session opened before, tells
// whether the statement stopped on the server.
#include "../../ImportRoad.h"
#include "../PostgresStandIn.h"
#include "support/CancelPress.h"
#include "support/DesktopDisplay.h"

#include <QElapsedTimer>
#include <QWindow>
#include <atomic>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <optional>
#include <thread>

// This program's tests run on the test services' X server, as
// ServerCancelOnDesktopTest.cpp sets for the whole program.

using namespace odbc_test;

namespace {

enum class Road { OneConnectionLogin, ServerFull, Pooled };
enum class Waits { Sleeping, OnALock };

const char* Told(Road road) {
    switch (road) {
    case Road::OneConnectionLogin: return "a login of one connection";
    case Road::ServerFull: return "the server at its connection limit";
    case Road::Pooled: return "through the pooler";
    }
    return "?";
}

QByteArray LoginText(int port, const QString& database) {
    return QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=%3 password=%4 application_name=zv-other")
        .arg(port)
        .arg(database, kUser, kPassword)
        .toUtf8();
}

// Sessions of the test login that take every connection the server has
// left (a login may not use the superuser's reserved ones).
class FillTheServer {
public:
    explicit FillTheServer(int port) {
        for (int tries = 0; tries < 400; ++tries) {
            PGconn* connection = PQconnectdb(LoginText(port, kDatabase).constData());
            if (PQstatus(connection) != CONNECTION_OK) {
                refusal_ = QString::fromUtf8(PQerrorMessage(connection));
                PQfinish(connection);
                break;
            }
            held_.push_back(connection);
        }
    }
    ~FillTheServer() {
        for (PGconn* connection : held_) PQfinish(connection);
    }
    // No login of the test login's kind gets in any more (what is left is
    // the superuser's).
    bool Full() const {
        return refusal_.contains(QLatin1String("too many clients")) ||
               refusal_.contains(QLatin1String("remaining connection slots are reserved"));
    }
    QString Refusal() const { return refusal_; }

private:
    std::vector<PGconn*> held_;
    QString refusal_;
};

// Another client of the pooler running a short sleep on a thread of its
// own, and what it got: its server process, or the failure.
class PooledClient {
public:
    explicit PooledClient(int pooler)
        : thread_([this, pooler] {
              PGconn* connection = PQconnectdb(LoginText(pooler, kPooledDatabase).constData());
              PGresult* result = PQexec(connection, "select pg_sleep(1), pg_backend_pid()");
              if (PQresultStatus(result) == PGRES_TUPLES_OK)
                  answer_ = QString::fromLatin1(PQgetvalue(result, 0, 1));
              else
                  answer_ = QStringLiteral("(failed: %1)").arg(QString::fromUtf8(PQerrorMessage(connection)));
              PQclear(result);
              PQfinish(connection);
          }) {}
    ~PooledClient() { Answer(); }
    QString Answer() {
        if (thread_.joinable()) thread_.join();
        return answer_;
    }

private:
    QString answer_;
    std::thread thread_;
};

}  // namespace

class CancelWithoutALogin : public import_test::ImportRoad {
protected:
    void SetUp() override {
        ImportRoad::SetUp();
        ZV_NEEDS_SERVICES_DISPLAY();
        ZV_REQUIRE_STAND_IN(port);
        ZV_REQUIRE_POOLER(pooler);
        server_ = port;
        pooler_ = pooler;
    }
    void TearDown() override {
        RestoreRoutes();
        ImportRoad::TearDown();
    }

    // The SQL Server pane's login, the data view up.
    void LogIn(const QString& catalog, const QString& user, const QString& password) {
        StartScreen().cmdMSSQL->Click();
        shell::SqlServerPane& pane = StartScreen().sql;
        pane.txtServer->setText(QStringLiteral("stand-in"));
        pane.txtCatalog->setText(catalog);
        pane.txtSqlUser->setText(user);
        pane.txtSqlPass->setText(password);
        pane.cmdSqlOk->Click();
        Settle();
        ASSERT_TRUE(DataViewShown()) << dialogs.MessageLog().join('\n').toStdString();
        QWidget& main = *DataView().window();
        ASSERT_TRUE(testing_support::SettleUntil([&main] {
            return main.windowHandle() && main.windowHandle()->isExposed();
        }, 10000));
    }

    void CancelOn(Road road, Waits waits, int round);

    int server_ = 0;
    int pooler_ = 0;
};

void CancelWithoutALogin::CancelOn(Road road, Waits waits, int round) {
    const bool pooled = road == Road::Pooled;
    // The program's sessions carry a name of their own, told apart on the
    // server from every other session.
    const QString mark = QStringLiteral("zv_cancelled_%1").arg(round);
    RouteProvidersTo(pooled ? pooler_ : server_, ApplicationName(mark));
    if (road == Road::OneConnectionLogin)
        LogIn(kDatabase, kOneConnectionUser, kOneConnectionPassword);
    else
        LogIn(pooled ? kPooledDatabase : kDatabase, kUser, kPassword);
    RunQuery(QStringLiteral("select region, units from sales"));
    ASSERT_EQ(Records().RowCount(), 4);

    // Opened before the server fills: a look at what every login runs.
    OtherSession looking(server_, kDatabase, kWatchingUser, kWatchingPassword);
    const QString running = QStringLiteral(
        "select count(*) || '|' || coalesce(min(pid), 0) from pg_stat_activity where state = 'active' "
        "and application_name = '%1'").arg(mark);
    std::optional<OtherSession> locking;
    if (waits == Waits::OnALock) {
        locking.emplace(server_);
        ASSERT_EQ(locking->Run(QStringLiteral("begin; lock table sales in access exclusive mode; select 'locked'")),
                  QStringLiteral("locked"));
    }
    const QString query = waits == Waits::Sleeping ? QStringLiteral("select pg_sleep(20) as x, 1 as y")
                                                   : QStringLiteral("select region, 'w' from sales");

    std::optional<FillTheServer> filled;
    std::optional<PooledClient> other;
    QString process;
    QElapsedTimer sinceReady;
    {
        testing_support::CancelPress cancel(3, testing_support::CancelBy::Pointer);
        // Pressed once the query runs (or waits) on the server, and the
        // server is full or the other client waits for the pool's process.
        cancel.PressWhen([&] {
            if (!sinceReady.isValid()) {
                const QString seen = looking.Run(running);
                if (!seen.startsWith(QLatin1String("1|"))) return false;
                process = seen.section(u'|', 1);
                if (road == Road::ServerFull) filled.emplace(server_);
                if (pooled) other.emplace(pooler_);
                sinceReady.start();
            }
            // The other client's statement has reached the pooler's queue.
            return !pooled || sinceReady.elapsed() >= 300;
        });
        RunQuery(query);
        ASSERT_TRUE(cancel.Pressed());
        if (filled) {
            EXPECT_TRUE(filled->Full()) << filled->Refusal().toStdString();
        }
        EXPECT_GE(cancel.PressToControlMs(), 0);
        EXPECT_LT(cancel.PressToControlMs(), 1000);
    }
    // Within a second more the server has stopped the statement.
    QElapsedTimer sinceControl;
    sinceControl.start();
    QString seen;
    while (!(seen = looking.Run(running)).startsWith(QLatin1String("0|")) && sinceControl.elapsed() < 1000) Settle();
    EXPECT_TRUE(seen.startsWith(QLatin1String("0|"))) << seen.toStdString() << " after " << sinceControl.elapsed() << " ms";
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_EQ(Headers(), (QStringList{"region", "units"}));
    EXPECT_EQ(Records().RowCount(), 4);
    filled.reset();
    // The other client ran its sleep to its end on the same server process.
    if (other) {
        EXPECT_EQ(other->Answer(), process);
    }
    if (locking) locking->Run(QStringLiteral("rollback"));
    DataView().cmdBack->click();
    Settle();
}

TEST_F(CancelWithoutALogin, CancelByPointerStopsTheStatementOnTheServer) {
    int round = 0;
    for (const Road road : {Road::OneConnectionLogin, Road::ServerFull, Road::Pooled}) {
        for (const Waits waits : {Waits::Sleeping, Waits::OnALock}) {
            SCOPED_TRACE(testing::Message() << Told(road) << (waits == Waits::Sleeping ? ", sleeping" : ", on a lock"));
            dialogs.messages.clear();
            CancelOn(road, waits, ++round);
            if (HasFatalFailure()) return;
        }
    }
}
