// A server query's Cancel on a real window system, pressed as a person
// presses it (the pointer on the please-wait window's button, the Escape
// key, through the X server), against the PostgreSQL stand-in.
#include "../../ImportRoad.h"
#include "../PostgresStandIn.h"
#include "platform/runtime/WaitingWork.h"
#include "shell/frmProgress.h"
#include "support/CancelPress.h"
#include "support/DesktopDisplay.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <gtest/gtest.h>

// This program's tests run on the test services' X server (the test main
// reads this before it makes the application).
[[maybe_unused]] const bool kOnDesktop = qputenv("ZV_TEST_DESKTOP", "1");

// The X client libraries keep what they allocate until the process ends.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

using namespace odbc_test;
using import_test::RowTexts;
using testing_support::CancelBy;

class ServerCancelOnDesktop : public import_test::ImportRoad {
protected:
    void SetUp() override {
        ImportRoad::SetUp();
        ZV_NEEDS_SERVICES_DISPLAY();
        ZV_REQUIRE_STAND_IN(port);
        RouteProvidersTo(port);
    }
    void TearDown() override {
        RestoreRoutes();
        ImportRoad::TearDown();
    }

    // The SQL Server pane's login, the data view up with the server's tables.
    void logIn() {
        StartScreen().cmdMSSQL->Click();
        shell::SqlServerPane& pane = StartScreen().sql;
        pane.txtServer->setText(QStringLiteral("stand-in"));
        pane.txtCatalog->setText(kDatabase);
        pane.txtSqlUser->setText(kUser);
        pane.txtSqlPass->setText(kPassword);
        pane.cmdSqlOk->Click();
        Settle();
        ASSERT_TRUE(DataViewShown());
        QWidget& main = *DataView().window();
        ASSERT_TRUE(testing_support::SettleUntil([&main] {
            return main.windowHandle() && main.windowHandle()->isExposed();
        }, 10000));
    }
};

// A query the server holds for a minute: Cancel, with the pointer or with
// Escape, gives control back within a second and the list keeps the records
// of the query before it.
TEST_F(ServerCancelOnDesktop, CancelByPointerOrEscapeStopsTheQueryAndKeepsTheListAsItWas) {
    logIn();
    RunQuery(QStringLiteral("select region, units from sales"));
    ASSERT_EQ(Records().RowCount(), 4);
    const QStringList stored = StoreLines();
    for (const CancelBy by : {CancelBy::Pointer, CancelBy::Escape}) {
        SCOPED_TRACE(by == CancelBy::Pointer ? "pointer" : "Escape");
        dialogs.messages.clear();
        {
            // The third piece of work: the guard reads the query, its
            // connection opens, then it runs.
            testing_support::CancelPress cancel(3, by);
            RunQuery(QStringLiteral("select pg_sleep(60) as x, 1 as y"));
            ASSERT_TRUE(cancel.Pressed());
            EXPECT_GE(cancel.PressToControlMs(), 0);
            EXPECT_LT(cancel.PressToControlMs(), 1000);
        }
        Settle();
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        EXPECT_TRUE(DataViewShown());
        EXPECT_EQ(Headers(), (QStringList{"region", "units"}));
        EXPECT_EQ(Records().RowCount(), 4);
        EXPECT_EQ(StoreLines(), stored);
        const QWidget* progress = platform::FormRegistry::Instance().Find(QStringLiteral("frmProgress"));
        EXPECT_FALSE(progress && progress->isVisible());
    }
    RunQuery(QStringLiteral("select count(*) as n from sales"));
    EXPECT_EQ(RowTexts(Records(), 0), (QStringList{"A1", "", "4"}));
}

// A query that another session's lock holds while the server prepares it:
// the driver's own cancel reaches only a statement that executes, so the
// server went on waiting after the user's Cancel. Now Cancel reaches the
// session's process on the server in every phase.
TEST_F(ServerCancelOnDesktop, CancelStopsAQueryWaitingOnALockOnTheServer) {
    // The program's sessions carry a name of their own, told apart from
    // other tests' sessions of the login on the server.
    RouteProvidersTo(StandInPort(), ApplicationName(QStringLiteral("zv-lock-waiter")));
    logIn();
    RunQuery(QStringLiteral("select region, units from sales"));
    ASSERT_EQ(Records().RowCount(), 4);
    OtherSession locking;
    ASSERT_EQ(locking.Run(QStringLiteral("begin; lock table sales in access exclusive mode; select 'locked'")),
              QStringLiteral("locked"));
    OtherSession looking;
    const QString programActive = QStringLiteral(
        "select count(*) from pg_stat_activity where application_name = 'zv-lock-waiter' and state = 'active'");
    ASSERT_EQ(looking.Run(programActive), QStringLiteral("0"));
    {
        testing_support::CancelPress cancel(3, CancelBy::Pointer);
        // Pressed once the program's query waits on the lock.
        cancel.PressWhen([&] { return looking.Run(programActive) == QStringLiteral("1"); });
        RunQuery(QStringLiteral("select region, 'w' from sales"));
        ASSERT_TRUE(cancel.Pressed());
        EXPECT_GE(cancel.PressToControlMs(), 0);
        EXPECT_LT(cancel.PressToControlMs(), 1000);
    }
    // Within a second more the server has stopped the query's work.
    QElapsedTimer sinceControl;
    sinceControl.start();
    QString active;
    while ((active = looking.Run(programActive)) != QStringLiteral("0") && sinceControl.elapsed() < 1000) Settle();
    EXPECT_EQ(active, QStringLiteral("0")) << sinceControl.elapsed() << " ms";
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_EQ(Headers(), (QStringList{"region", "units"}));
    EXPECT_EQ(Records().RowCount(), 4);
    // Once the lock goes, the program's next query runs, a line comment at
    // its end and all.
    locking.Run(QStringLiteral("rollback"));
    RunQuery(QStringLiteral("select region from sales -- the regions"));
    EXPECT_EQ(Headers(), (QStringList{"region"}));
    EXPECT_EQ(Records().RowCount(), 4);
}

// The please-wait window destroyed by another program while the server
// holds a query (XDestroyWindow on it) is a Cancel: control comes back
// within a second, the list keeps the records of the query before it, and
// the program answers the keyboard again.
TEST_F(ServerCancelOnDesktop, ThePleaseWaitWindowDestroyedFromOutsideStopsTheQuery) {
    logIn();
    RunQuery(QStringLiteral("select region, units from sales"));
    ASSERT_EQ(Records().RowCount(), 4);
    const QStringList stored = StoreLines();
    dialogs.messages.clear();
    {
        testing_support::CancelPress cancel(3, CancelBy::WindowDestroyed);
        RunQuery(QStringLiteral("select pg_sleep(15) as x, 1 as y"));
        ASSERT_TRUE(cancel.Pressed());
        EXPECT_GE(cancel.PressToControlMs(), 0) << "the window's loss reached the program";
        EXPECT_LT(cancel.PressToControlMs(), 1000);
    }
    Settle();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_EQ(Headers(), (QStringList{"region", "units"}));
    EXPECT_EQ(Records().RowCount(), 4);
    EXPECT_EQ(StoreLines(), stored);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no window keeps the input from the others";
    // The query box takes a key typed on the keyboard.
    DataView().txtSql->clear();
    testing_support::TypeText(*DataView().txtSql, QStringLiteral("s"));
    EXPECT_EQ(DataView().txtSql->toPlainText(), QStringLiteral("s")) << "the key was answered";
}
