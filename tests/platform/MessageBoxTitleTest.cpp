// A message box as wide as its title needs: a window manager cuts a title
// wider than the box ("Ca...ror").
#include "platform/dialogs/QtDialogService.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <gtest/gtest.h>

TEST(MessageBoxTitle, AShortMessageGetsTheWidthOfItsTitle) {
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    for (const char* title : {"Canvas Size Error", "Maximum Size Error", "Value Input Error"}) {
        QMessageBox box(QMessageBox::Critical, QString::fromLatin1(title), QStringLiteral("Overflow"), QMessageBox::Ok);
        platform::WidenForTitle(box);
        box.show();
        QApplication::processEvents();
        EXPECT_GE(box.width(), QFontMetrics(titleFont).horizontalAdvance(QString::fromLatin1(title)) + 140) << title;
        box.hide();
    }
}
