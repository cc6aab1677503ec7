#include "shell/ConnectionPanes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void focus(QLineEdit* box, QEvent::Type type) {
    QFocusEvent event(type, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &event);
    QCoreApplication::processEvents();
}

}  // namespace

TEST(LoginPanes, EnteringABoxSelectsItsTextAndLeavingPutsTheCaretAtTheStart) {
    QWidget start;
    const shell::OraclePane ora(&start);
    const shell::SqlServerPane sql(&start);
    for (QLineEdit* box : {ora.txtService, ora.txtUser, ora.txtPass, sql.txtServer, sql.txtCatalog, sql.txtSqlUser,
                           sql.txtSqlPass}) {
        SCOPED_TRACE(box->text().toStdString());
        box->setCursorPosition(3);
        focus(box, QEvent::FocusIn);
        EXPECT_EQ(box->selectedText(), box->text());
        focus(box, QEvent::FocusOut);
        EXPECT_FALSE(box->hasSelectedText());
        EXPECT_EQ(box->cursorPosition(), 0);
    }
    // The passwords show a "*" for every character.
    EXPECT_EQ(ora.txtPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(sql.txtSqlPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(sql.txtSqlUser->echoMode(), QLineEdit::Normal);
}
