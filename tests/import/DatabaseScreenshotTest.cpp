#include "import/DatabaseCommands.h"
#include "import/ImportGlobals.h"
#include "import/frmImportShow.h"
#include "import/frmPass.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "shell/frmOptionsNew.h"
#include "state/StepHost.h"
#include "support/ProgramSandbox.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QThread>
#include <gtest/gtest.h>

// Pictures of the password prompt with its balloon, the two login panes and
// the data view of a database: each must show its window, and a person can
// look at them in the folder ZV_SCREENSHOTS names.
class DatabaseScreenshotTest : public testing_support::ProgramSandbox {
protected:
    static void shot(QWidget& widget, const QString& name) {
        testing_support::ExpectShowsAWindow(testing_support::Screenshot(widget, name), widget);
    }
};

TEST_F(DatabaseScreenshotTest, PasswordPromptAndLoginPanes) {
    CopySkins();
    shell::StartProgram(QString());
    auto& start = platform::Load<shell::frmOptionsNew>(false);
    start.cmdOra->Click();
    start.ora.txtService->setText(QStringLiteral("XE"));
    QApplication::processEvents();
    shot(start, QStringLiteral("oracle_pane"));
    start.ora.cmdOraCancel->Click();
    start.cmdMSSQL->Click();
    QApplication::processEvents();
    shot(start, QStringLiteral("sqlserver_pane"));
    start.sql.cmdSqlCancel->Click();

    start.Hide();
    state::Host().MaximiseMainWindow();
    for (bool retry : {false, true}) {
        import::gRetryPassword = retry;
        import::ShowPasswordPrompt();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto& prompt = platform::Load<import::frmPass>(false);
        platform::CBalloonToolTip* tip = retry ? prompt.WrongPasswordTip() : prompt.PasswordTip();
        ASSERT_NE(tip, nullptr);
        // The pointer rests on the box; the frame caught in its shown half.
        prompt.Timer1.stop();
        prompt.Shape1->show();
        QApplication::processEvents();
        QCursor::setPos(prompt.txtPass->mapToGlobal(QPoint(40, 10)));
        QApplication::processEvents();
        testing_support::MouseMove(*prompt.txtPass, QPoint(40, 10));
        QElapsedTimer clock;
        clock.start();
        while (!tip->TipShown() && clock.elapsed() < 30000) {  // only a hang is caught
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        ASSERT_TRUE(tip->TipShown());

        // The main window with the balloon drawn where it stands over it.
        QWidget& main = platform::Load<shell::MDImain>(false);
        QPixmap picture = main.grab();
        QPainter painter(&picture);
        const QPoint at = main.mapFromGlobal(tip->TipWindow()->pos());
        painter.setClipRegion(tip->TipWindow()->mask().translated(at));  // the balloon's own shape
        painter.drawPixmap(at, tip->TipWindow()->grab());
        painter.end();
        QLabel composed;
        composed.setPixmap(picture);
        composed.resize(picture.size());
        shot(composed, retry ? QStringLiteral("password_prompt_warning") : QStringLiteral("password_prompt_hint"));
        tip->Destroy();
    }
    platform::Unload<import::frmPass>();

    start.Show();
    dialogs.fileAnswers.push_back(testing_support::TestData(QStringLiteral("meza_test.mdb")));
    start.cmdMdb->Click();
    auto& view = platform::Load<import::frmImportShow>(false);
    view.txtSql->setPlainText(QStringLiteral("select Surname, Forenames, Freedom, Livery from merchant_taylors"));
    view.cmdSQL->click();
    QApplication::processEvents();
    shot(view, QStringLiteral("data_view_database"));
}
