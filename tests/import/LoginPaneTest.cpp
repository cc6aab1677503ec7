#include "shell/ConnectionPanes.h"
#include "support/DesktopDisplay.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The pane on a window of its own, shown as the start screen shows it,
// with a box of the window's own below it to click away to.
template <typename Pane>
struct PaneWindow {
    QWidget window;
    Pane pane{&window};
    QLineEdit* elsewhere = new QLineEdit(&window);
    explicit PaneWindow(QWidget* Pane::*paneWidget) {
        QWidget* shown = pane.*paneWidget;
        const QRect place = shown->geometry();
        elsewhere->setGeometry(place.left(), place.bottom() + 10, 100, 24);
        window.resize(place.right() + 20, place.bottom() + 50);
        shown->show();
        window.show();
        QCoreApplication::processEvents();
    }

    // A click into the box from elsewhere, then a click away from it.
    void EnterAndLeave(QLineEdit* box) {
        SCOPED_TRACE(box->text().toStdString());
        testing_support::ClickWithMouse(*elsewhere);
        box->setCursorPosition(3);
        testing_support::ClickWithMouse(*box);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_TRUE(testing_support::SettleUntil([box] { return box->selectedText() == box->text(); }, 2000))
            << "selected: " << box->selectedText().toStdString();
        testing_support::ClickWithMouse(*elsewhere);
        ASSERT_FALSE(box->hasFocus());
        EXPECT_FALSE(box->hasSelectedText());
        EXPECT_EQ(box->cursorPosition(), 0);
    }
};

}  // namespace

TEST(LoginPanes, EnteringABoxSelectsItsTextAndLeavingPutsTheCaretAtTheStart) {
    PaneWindow<shell::OraclePane> ora(&shell::OraclePane::picOra);
    for (QLineEdit* box : {ora.pane.txtService, ora.pane.txtUser, ora.pane.txtPass}) ora.EnterAndLeave(box);
    PaneWindow<shell::SqlServerPane> sql(&shell::SqlServerPane::picSql);
    for (QLineEdit* box : {sql.pane.txtServer, sql.pane.txtCatalog, sql.pane.txtSqlUser, sql.pane.txtSqlPass})
        sql.EnterAndLeave(box);
    // The passwords show a "*" for every character.
    EXPECT_EQ(ora.pane.txtPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(sql.pane.txtSqlPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(sql.pane.txtSqlUser->echoMode(), QLineEdit::Normal);
}
