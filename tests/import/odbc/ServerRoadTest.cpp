// The Oracle and SQL Server panes, their table lists and queries, against
// the PostgreSQL stand-in (both providers routed to it; the catalog and the
// service name name its database).
#include "PostgresStandIn.h"
#include "import/DatabaseCommands.h"
#include "import/ImportGlobals.h"
#include "import/ImportRoad.h"
#include "import/QueryGuard.h"
#include "platform/data/odbc/OdbcRoutes.h"
#include "state/Globals.h"
#include "platform/data/Connection.h"
#include "platform/data/MemoryBudget.h"
#include "platform/data/Recordset.h"
#include "platform/runtime/WaitingWork.h"
#include "shell/frmProgress.h"
#include "support/CancelPress.h"
#include "support/UserInput.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace import;
using namespace odbc_test;
using import_test::RowTexts;
using platform::IsLoaded;
using platform::Load;

namespace {

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

class ServerRoad : public import_test::ImportRoad {
protected:
    void SetUp() override {
        ImportRoad::SetUp();
        ZV_REQUIRE_STAND_IN(port);
        RouteProvidersTo(port);
    }
    void TearDown() override {
        RestoreRoutes();
        ImportRoad::TearDown();
    }

    // After a cancelled query: no message, the list of the query before it
    // (region and units of the four sales) and the store as they were, the
    // please-wait window gone, and the server takes the next query as ever.
    void ExpectCancelledQueryLeftNoTrace(const QStringList& stored) {
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        EXPECT_TRUE(DataViewShown());
        EXPECT_EQ(Headers(), (QStringList{"region", "units"}));
        EXPECT_EQ(Records().RowCount(), 4);
        EXPECT_EQ(StoreLines(), stored);
        EXPECT_FALSE(platform::FormRegistry::Instance().Find(QStringLiteral("frmProgress")));
        RunQuery(QStringLiteral("select count(*) as n from sales"));
        EXPECT_EQ(RowTexts(Records(), 0), (QStringList{"A1", "", "4"}));
    }

    shell::OraclePane& Ora() { return StartScreen().ora; }
    shell::SqlServerPane& Sql() { return StartScreen().sql; }

    void OracleOk(const QString& service, const QString& user, const QString& password) {
        StartScreen().cmdOra->Click();
        Ora().txtService->setText(service);
        Ora().txtUser->setText(user);
        Ora().txtPass->setText(password);
        Ora().cmdOraOk->Click();
        Settle();
    }
    void SqlServerOk(const QString& catalog, const QString& user, const QString& password) {
        StartScreen().cmdMSSQL->Click();
        Sql().txtServer->setText(QStringLiteral("stand-in"));
        Sql().txtCatalog->setText(catalog);
        Sql().txtSqlUser->setText(user);
        Sql().txtSqlPass->setText(password);
        Sql().cmdSqlOk->Click();
        Settle();
    }
    // The start screen shows the pane in place of its source panel.
    void ExpectPaneUp(QWidget* pane) {
        EXPECT_TRUE(StartScreen().isVisible());
        EXPECT_TRUE(pane->isVisibleTo(&StartScreen()));
        EXPECT_FALSE(StartScreen().frmOpt->isVisibleTo(&StartScreen()));
        EXPECT_FALSE(StartScreen().vbeExist->isVisibleTo(&StartScreen()));
    }
    static QStringList SortedTables() {
        QStringList nodes = TreeNodes().mid(1);
        for (QString& node : nodes) node = node.section(u'=', 1);
        nodes.sort(Qt::CaseInsensitive);
        return nodes;
    }
};

TEST_F(ServerRoad, OraclePaneListsTablesAndAQueryFillsTheList) {
    StartScreen().cmdOra->Click();
    EXPECT_FALSE(state::gSrcOracle);  // the pane alone chooses nothing
    ExpectPaneUp(StartScreen().picOra);

    OracleOk(kDatabase, kUser, kPassword);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_TRUE(state::gSrcOracle);
    EXPECT_TRUE(state::gStepImportShow);
    EXPECT_FALSE(StartScreen().isVisible());
    EXPECT_TRUE(DataViewShown());
    EXPECT_FALSE(Load<shell::MDImain>(false).Item(QStringLiteral("mnuFileRecent"))->isEnabled());
    // Server names are never filtered: SysLog is listed, and so is the view.
    EXPECT_EQ(SortedTables(), (QStringList{"sales", "SysLog", "units_by_region"}));
    EXPECT_EQ(TreeNodes()[0], QStringLiteral("ROOT=Table Names"));
    EXPECT_TRUE(TreeNodes()[1].section(u'=', 0, 0).endsWith(u'1'));
    EXPECT_EQ(StoreLines(), (QStringList{"Provider=Oracle", "OraService=" + kDatabase, "OraUser=" + kUser,
                                         "OraPass=" + kPassword}));
    // The please-wait window is hidden, not closed.
    QWidget* progress = platform::FormRegistry::Instance().Find(QStringLiteral("frmProgress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());

    ClickTable(QStringLiteral("sales"));
    EXPECT_EQ(DataView().txtSql->toPlainText(), QStringLiteral("select * from sales"));
    RunQuery(QStringLiteral("select units, region, amount from sales order by units nulls first"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_EQ(Headers(), (QStringList{"units", "region", "amount"}));
    ASSERT_EQ(Records().RowCount(), 4);
    // Sub-items trimmed, nulls empty; the item text as it came.
    EXPECT_EQ(RowTexts(Records(), 0), (QStringList{"A1", "x", "", "South", "80.00"}));
    EXPECT_EQ(RowTexts(Records(), 1), (QStringList{"A2", "x", "1", "", "15.25"}));
    EXPECT_EQ(RowTexts(Records(), 3), (QStringList{"A4", "x", "7", "East", ""}));
    RunQuery(QStringLiteral("select region from sales where units = 3"));
    EXPECT_EQ(RowTexts(Records(), 0), (QStringList{"A1", "", "North"}));
    EXPECT_EQ(StoreLines().mid(4), (QStringList{"IsSql=True", "IsPassword=True",
                                                "SQL=select region from sales where units = 3"}));
}

TEST_F(ServerRoad, SqlServerPaneListsTablesAndRecordsTheLogin) {
    SqlServerOk(kDatabase, kUser, kPassword);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_TRUE(state::gSrcSqlServer);
    EXPECT_TRUE(DataViewShown());
    EXPECT_EQ(SortedTables(), (QStringList{"sales", "SysLog", "units_by_region"}));
    EXPECT_EQ(StoreLines(), (QStringList{"Provider=SQLServer", "Server=stand-in", "Catalog=" + kDatabase,
                                         "SQLUser=" + kUser, "SQLPass=" + kPassword}));
    RunQuery(QStringLiteral("select count(*) as n from sales"));
    EXPECT_EQ(RowTexts(Records(), 0), (QStringList{"A1", "", "4"}));

    // A query the server refuses: its own message, the list, Next and the
    // stored query as they were.
    const QStringList stored = StoreLines();
    RunQuery(QStringLiteral("select * from nosuchtable"));
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Please Check your Query / SQL Error"});
    EXPECT_EQ(RowTexts(Records(), 0), (QStringList{"A1", "", "4"}));
    EXPECT_TRUE(DataViewShown());
    EXPECT_TRUE(DataView().cmdNext->isEnabled());
    EXPECT_EQ(StoreLines(), stored);
}

TEST_F(ServerRoad, AResultOfMoreRecordsThanTheChartTakesIsRefusedWithTheLimit) {
    SqlServerOk(kDatabase, kUser, kPassword);
    RunQuery(QStringLiteral("select count(*) as n from sales"));
    const QStringList stored = StoreLines();
    dialogs.messages.clear();
    // The limit lowered for the test: the chart's own is a hundred million.
    platform::data::SetRecordLimit(1000);
    const auto restore = qScopeGuard([] { platform::data::SetRecordLimit(0); });
    const QString upTo = QStringLiteral("with recursive r(n) as (select 1 union all select n + 1 from r where n < %1) "
                                        "select n, 1 as y from r");
    RunQuery(upTo.arg(1001));
    EXPECT_EQ(dialogs.MessageLog(),
              QStringList{"The result has more than 1000 records: results of up to 1000 records can be read. / "
                          "Import Error!"});
    EXPECT_EQ(RowTexts(Records(), 0), (QStringList{"A1", "", "4"}));
    EXPECT_TRUE(DataViewShown());
    EXPECT_EQ(StoreLines(), stored);
    // The limit itself is taken.
    dialogs.messages.clear();
    RunQuery(upTo.arg(1000));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_EQ(Records().RowCount(), 1000);
}

TEST_F(ServerRoad, WrongPasswordOnEachPane) {
    // Untouched boxes send their prompts as the login.
    StartScreen().cmdOra->Click();
    Ora().cmdOraOk->Click();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Invalid Username/Password / Username/Password Error"});
    EXPECT_EQ(dialogs.messages[0].style, platform::vbCritical);
    EXPECT_EQ(import::gOraUser, QStringLiteral("Username"));
    EXPECT_EQ(import::gOraPassword, QStringLiteral("Password"));
    EXPECT_FALSE(state::gSrcOracle);
    ExpectPaneUp(StartScreen().picOra);

    dialogs.messages.clear();
    Ora().cmdOraCancel->Click();
    EXPECT_TRUE(StartScreen().frmOpt->isVisibleTo(&StartScreen()));
    EXPECT_FALSE(StartScreen().picOra->isVisibleTo(&StartScreen()));
    SqlServerOk(kDatabase, kUser, QStringLiteral("wrong"));
    const QStringList log = dialogs.MessageLog();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("Invalid Username/Password / Username/Password Error"));
    EXPECT_TRUE(log[1].endsWith(QStringLiteral(" / Zentrova"))) << log[1].toStdString();  // the driver's own words
    EXPECT_EQ(dialogs.messages[1].style, platform::vbOKOnly);
    EXPECT_FALSE(state::gSrcSqlServer);
    ExpectPaneUp(StartScreen().picSql);
    // The typed values are still there for another try.
    EXPECT_EQ(Sql().txtSqlPass->text(), QStringLiteral("wrong"));
}

TEST_F(ServerRoad, StoppedServerOnEachPane) {
    RouteProvidersTo(ClosedLoopbackPort());
    OracleOk(kDatabase, kUser, kPassword);
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Incorrect Paramters/Service Error / Connection Timedout!"});
    ExpectPaneUp(StartScreen().picOra);

    dialogs.messages.clear();
    Ora().cmdOraCancel->Click();
    EXPECT_EQ(Ora().txtService->text(), QStringLiteral("Service Name"));  // the prompts back
    SqlServerOk(kDatabase, kUser, kPassword);
    const QStringList log = dialogs.MessageLog();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("Incorrect Parameters/Service Error / Connection Timeout!"));
    EXPECT_TRUE(log[1].contains(QStringLiteral("refused"), Qt::CaseInsensitive)) << log[1].toStdString();
    ExpectPaneUp(StartScreen().picSql);
    EXPECT_FALSE(IsLoaded<frmImportShow>());
}

TEST_F(ServerRoad, OracleTestTellsOtherFailuresByTheirDescription) {
    RestoreRoutes();  // the Oracle driver is not installed here
    OracleOk(QStringLiteral("ORCL"), QStringLiteral("scott"), QStringLiteral("tiger"));
    const QStringList log = dialogs.MessageLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("Oracle"))) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(" / Zentrova")));
    ExpectPaneUp(StartScreen().picOra);
}

TEST_F(ServerRoad, ListingThatFailsAfterThePassedTestGoesBackToThePane) {
    // A database whose catalogue the login may not read: the login works,
    // the listing does not.
    OracleOk(kNoListDatabase, kUser, kPassword);
    QStringList log = dialogs.MessageLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("pg_catalog"))) << log[0].toStdString();
    ExpectPaneUp(StartScreen().picOra);
    EXPECT_FALSE(IsLoaded<frmImportShow>());
    EXPECT_FALSE(platform::FormRegistry::Instance().Find(QStringLiteral("frmProgress")));
    EXPECT_FALSE(Load<shell::MDImain>(false).isVisible());
    EXPECT_EQ(state::Store().PairCount(), 0);

    dialogs.messages.clear();
    SqlServerOk(kNoListDatabase, kUser, kPassword);
    log = dialogs.MessageLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("pg_catalog"))) << log[0].toStdString();
    ExpectPaneUp(StartScreen().picSql);
}

TEST_F(ServerRoad, QueryAfterTheServerStoppedGoesBackToThePane) {
    OracleOk(kDatabase, kUser, kPassword);
    RunQuery(QStringLiteral("select * from sales"));
    ASSERT_EQ(Records().RowCount(), 4);
    RouteProvidersTo(ClosedLoopbackPort());
    RunQuery(QStringLiteral("select * from sales"));
    Settle();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Incorrect Paramters/Service Error / Connection Timedout!"});
    EXPECT_FALSE(IsLoaded<frmImportShow>());
    ExpectPaneUp(StartScreen().picOra);
    EXPECT_EQ(state::Store().PairCount(), 0);
}

TEST_F(ServerRoad, DatabaseWithoutTablesAsksWhetherToGoOn) {
    // Yes: the root alone, and a query of the user's own.
    OracleOk(kEmptyDatabase, kUser, kPassword);
    EXPECT_EQ(dialogs.MessageLog(), (QStringList{"Couldn't list the table(s)!!! / Database Table(s) Information",
                                                 "Do you want to Continue with SQL Query / Continue"}));
    EXPECT_EQ(dialogs.messages[1].style, platform::vbYesNo + platform::vbExclamation);
    EXPECT_EQ(TreeNodes(), QStringList{"ROOT=Table Names"});
    EXPECT_TRUE(DataViewShown());
    EXPECT_EQ(state::Store().lstRef.front(), QStringLiteral("Provider"));
    RunQuery(QStringLiteral("select 6 * 7 as answer, 'x' as mark"));
    EXPECT_EQ(RowTexts(Records(), 0), (QStringList{"A1", "x", "42", "x"}));

    // No: back to the start screen, nothing recorded.
    DataView().cmdBack->click();
    Settle();
    dialogs.messages.clear();
    dialogs.messageAnswers = {platform::vbOK, platform::vbNo};
    SqlServerOk(kEmptyDatabase, kUser, kPassword);
    EXPECT_EQ(dialogs.MessageLog().size(), 2);
    EXPECT_FALSE(IsLoaded<frmImportShow>());
    EXPECT_FALSE(platform::FormRegistry::Instance().Find(QStringLiteral("frmProgress")));
    EXPECT_TRUE(StartScreen().isVisible());
    EXPECT_TRUE(StartScreen().frmOpt->isVisibleTo(&StartScreen()));
    EXPECT_FALSE(Load<shell::MDImain>(false).isVisible());
    EXPECT_EQ(state::Store().PairCount(), 0);
}

TEST_F(ServerRoad, ImportMenuOpensThePanes) {
    auto& main = Load<shell::MDImain>(false);
    main.Show();
    StartScreen().Hide();
    main.Item(QStringLiteral("mnuImportSQL"))->trigger();
    EXPECT_TRUE(state::gSrcSqlServer);
    EXPECT_TRUE(state::gCanvasReentered);
    ExpectPaneUp(StartScreen().picSql);
    EXPECT_TRUE(StartScreen().picBtnControls->isVisibleTo(&StartScreen()));  // the top strip stays

    main.Item(QStringLiteral("mnuImportOra"))->trigger();
    EXPECT_TRUE(state::gSrcOracle);
    ExpectPaneUp(StartScreen().picOra);
    Ora().txtService->setText(kDatabase);
    Ora().txtUser->setText(kUser);
    Ora().txtPass->setText(kPassword);
    Ora().cmdOraOk->Click();
    EXPECT_TRUE(DataViewShown());
    EXPECT_EQ(SortedTables(), (QStringList{"sales", "SysLog", "units_by_region"}));
}

TEST_F(ServerRoad, HostileQueriesLeaveTheServerAsItWas) {
    SqlServerOk(kDatabase, kUser, kPassword);
    const QString before = ServerSnapshot();
    for (const HostileQuery& hostile : HostileQueries()) {
        SCOPED_TRACE(hostile.query);
        dialogs.messages.clear();
        RunQuery(QString::fromLatin1(hostile.query));
        if (const QString refusal = RefusalOf(hostile); !refusal.isEmpty()) {
            EXPECT_EQ(dialogs.MessageLog(), QStringList{refusal + " / " + platform::ProgramTitle()});
        } else {
            EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
            EXPECT_EQ(Headers(), (QStringList{"region", "units"}));
            EXPECT_EQ(Records().RowCount(), hostile.rows);
        }
        EXPECT_EQ(ServerSnapshot(), before);
    }
}

TEST_F(ServerRoad, AQueryThatSeedsRandomNumbersIsRefusedAndTheNextQueryKeepsItsOwn) {
    // A seed outlives the roll-back of the query that set it and lasts as
    // long as the server process. Each data view query opens a connection
    // of its own, but a pooler between the program and its server hands the
    // same server process to the program's next connection: there only the
    // guard keeps a seed from the next query's random numbers. So the data
    // view runs here through the pooler's database of one server process.
    ZV_REQUIRE_POOLER(pooler);
    // A session of its own, straight to the server, without the guard.
    platform::data::Connection alone;
    alone.Open(StandInConnectionText());
    RouteProvidersTo(pooler);
    SqlServerOk(kPooledDatabase, kUser, kPassword);
    ASSERT_TRUE(DataViewShown()) << dialogs.MessageLog().join('\n').toStdString();

    // The data view's queries run on the one server process of the pool.
    const auto dataViewValue = [this](const QString& query) {
        RunQuery(query);
        return Records().RowCount() == 1 ? RowTexts(Records(), 0).value(2) : QStringLiteral("(no row)");
    };
    const QString session = dataViewValue(QStringLiteral("select pg_backend_pid()::text as session"));
    ASSERT_EQ(dataViewValue(QStringLiteral("select pg_backend_pid()::text as session")).toStdString(),
              session.toStdString());

    const struct {
        const char* query;
        const char* refused;
    } seeds[] = {
        {"select setseed(0)", "SETSEED"},
        {"select setseed(0.5) as region, 1 as units", "SETSEED"},
        {"select pg_catalog.setseed(0)", "SETSEED"},
        {"select * from SetSeed(0)", "SETSEED"},
        {"select \"setseed\"(0)", "\"SETSEED\""},
        {"with s as (select setseed(-0.25)) select * from s", "SETSEED"},
    };
    const QString random = QStringLiteral("select random()::text as r");
    for (const auto& seed : seeds) {
        const QString query = QString::fromLatin1(seed.query);
        SCOPED_TRACE(seed.query);
        // The session alone lets the seed through to its next query, the
        // same each time.
        FirstValue(alone, query);
        const QString seeded = FirstValue(alone, random);
        FirstValue(alone, query);
        ASSERT_EQ(FirstValue(alone, random).toStdString(), seeded.toStdString());

        // Typed in the data view: refused, the list and the store as they were.
        RunQuery(QStringLiteral("select region, units from sales"));
        ASSERT_EQ(Records().RowCount(), 4);
        const QStringList stored = StoreLines();
        dialogs.messages.clear();
        RunQuery(query);
        EXPECT_EQ(dialogs.MessageLog(), QStringList{QString::fromLatin1(seed.refused) +
                                                    " statement is not allowed in SQL / " + platform::ProgramTitle()});
        EXPECT_EQ(Records().RowCount(), 4);
        EXPECT_EQ(StoreLines(), stored);

        // The data view's next query, on the session the refused text would
        // have reached, keeps its own random numbers.
        EXPECT_EQ(dataViewValue(QStringLiteral("select pg_backend_pid()::text as session")).toStdString(),
                  session.toStdString());
        EXPECT_NE(dataViewValue(random).toStdString(), seeded.toStdString());
    }
}

TEST_F(ServerRoad, CancelStopsASleepingQueryAndLeavesTheListAsItWas) {
    SqlServerOk(kDatabase, kUser, kPassword);
    RunQuery(QStringLiteral("select region, units from sales"));
    ASSERT_EQ(Records().RowCount(), 4);
    const QStringList stored = StoreLines();
    {
        // The query is the third piece of work (the guard reads it, then its
        // connection opens).
        testing_support::CancelPress cancel(3);
        RunQuery(QStringLiteral("select pg_sleep(3600)"));
        EXPECT_TRUE(cancel.Pressed());
    }
    ExpectCancelledQueryLeftNoTrace(stored);
}

TEST_F(ServerRoad, CancelGivesControlBackWhileTheServerIsStopped) {
    const QString mark = QStringLiteral("zv-silent-server");
    // The program's sessions carry the mark, so that its query's process is
    // found while it fetches (other tests' sessions run beside it).
    RouteProvidersTo(StandInPort(), ApplicationName(mark));
    SqlServerOk(kDatabase, kUser, kPassword);
    RunQuery(QStringLiteral("select region, units from sales"));
    ASSERT_EQ(Records().RowCount(), 4);
    const QStringList stored = StoreLines();

    // Beside the program: the query's server process is found and stopped,
    // Cancel is pressed, and the process goes on only once the query has
    // given control back (or after half a minute, for a program that waits
    // for good).
    std::atomic<int> stopped = 0;
    std::atomic<bool> returned = false;
    std::atomic<bool> continuedFirst = false;
    QElapsedTimer sinceCancel;
    std::thread server([&] {
        int pid = 0;
        for (int look = 0; look < 200 && pid == 0; ++look) {
            pid = ServerProcessRunning(mark);
            if (pid == 0) pause(25);
        }
        if (pid == 0) return;
        ::kill(pid, SIGSTOP);
        stopped = pid;
        QMetaObject::invokeMethod(qApp, [&sinceCancel] {
            sinceCancel.start();
            testing_support::ClickWithMouse(*Load<shell::frmProgress>(false).cmdCancel);
        }, Qt::QueuedConnection);
        for (int wait = 0; wait < 600 && !returned; ++wait) pause(50);
        continuedFirst = !returned;
        ::kill(pid, SIGCONT);
    });
    RunQuery(QStringLiteral("select '") + mark + QStringLiteral("' as mark, pg_sleep(10) as s, region from sales"));
    returned = true;
    const qint64 cancelMs = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
    server.join();
    ASSERT_NE(stopped, 0) << "the query's server process was not found";
    EXPECT_FALSE(continuedFirst) << "control came back only once the server went on";
    RecordProperty("cancel_to_control_ms", int(cancelMs));

    // The abandoned query ends on its own once its server goes on, and
    // nothing of it reaches the list.
    for (int wait = 0; wait < 600 && platform::AbandonedWorkRunning() > 0; ++wait) {
        QCoreApplication::processEvents();
        pause(50);
    }
    EXPECT_EQ(platform::AbandonedWorkRunning(), 0);
    QCoreApplication::processEvents();
    ExpectCancelledQueryLeftNoTrace(stored);
}

TEST_F(ServerRoad, CancelDuringTheLoginGivesTheLoginUpAtOnce) {
    // A server that takes the connection and never answers the login: the
    // driver's login waited its whole time-out (15 s) after the user's
    // Cancel, left running behind the program. Now Cancel is heard while
    // the login waits, and the login ends with it.
    SqlServerOk(kDatabase, kUser, kPassword);
    RunQuery(QStringLiteral("select region, units from sales"));
    ASSERT_EQ(Records().RowCount(), 4);
    const QStringList stored = StoreLines();
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 8), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const auto closeSilent = qScopeGuard([silent] { ::close(silent); });
    RouteProvidersTo(ntohs(address.sin_port));
    {
        // The connection's opening is the second piece of work.
        testing_support::CancelPress cancel(2);
        RunQuery(QStringLiteral("select count(*) as n from sales"));
        ASSERT_TRUE(cancel.Pressed());
        EXPECT_GE(cancel.PressToControlMs(), 0);
        EXPECT_LT(cancel.PressToControlMs(), 1000);
    }
    // The login itself has ended, not been left running.
    QElapsedTimer sinceControl;
    sinceControl.start();
    while (platform::AbandonedWorkRunning() > 0 && sinceControl.elapsed() < 2000) pause(20);
    EXPECT_EQ(platform::AbandonedWorkRunning(), 0) << "the login still waits for the silent server";
    RouteProvidersTo(StandInPort());
    ExpectCancelledQueryLeftNoTrace(stored);
}

TEST_F(ServerRoad, RewrittenTextsAreRefusedAndNothingOfThemRuns) {
    // Texts the ODBC driver would rewrite (and one that only hides a
    // statement in a literal), typed in the data view with its guard in
    // front: each is refused with the guard's own message, the list keeps
    // the query before it, and the server ran nothing of it; the other
    // session of the login lives on.
    SqlServerOk(kDatabase, kUser, kPassword);
    RunQuery(QStringLiteral("select region, units from sales"));
    ASSERT_EQ(Records().RowCount(), 4);
    const QString before = ServerSnapshot();
    platform::data::Connection other;
    other.Open(StandInConnectionText());
    const auto otherProcess = [&] { return FirstValue(other, QStringLiteral("select pg_backend_pid()")); };
    const QString process = otherProcess();
    int mark = 0;
    for (const QString& smuggled : SmuggledStatements(QStringLiteral("zvmark"), process.toInt())) {
        for (const RewrittenText& rewritten : RewrittenTexts(smuggled)) {
            const QString name = QStringLiteral("zvtyped%1").arg(++mark);
            const QString text = QString(rewritten.text).replace(QStringLiteral("zvmark"), name);
            SCOPED_TRACE(rewritten.kind.toStdString() + ": " + text.toStdString());
            const ServerLog log;
            ASSERT_TRUE(log.Readable());
            dialogs.messages.clear();
            const QString refusal = import::QueryRefusal(text);
            ASSERT_FALSE(refusal.isEmpty());
            RunQuery(text);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.MessageLog()[0].startsWith(refusal)) << dialogs.MessageLog()[0].toStdString();
            EXPECT_EQ(Headers(), (QStringList{"region", "units"}));
            EXPECT_EQ(Records().RowCount(), 4);
            EXPECT_EQ(log.RanHolding(name), QStringList());
            EXPECT_EQ(ServerSnapshot(), before);
            EXPECT_EQ(otherProcess(), process);
        }
    }
}
