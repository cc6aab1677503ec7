// The small boxes that open holding a hint or a preset ("Enter" in the
// password prompt, the manual grid's "Insert Values ans Press Enter", the
// delimiter prompt's ","), typed into with real keys through the X server
// as soon as they have the focus, without a click first: what the user
// types replaces what the box held.
#include "StartScreenOnDesktop.h"
#include "import/DatabaseCommands.h"
#include "import/ImportGlobals.h"
#include "import/SourceCommands.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "import/frmManual.h"
#include "import/frmPass.h"
#include "platform/dialogs/CommonDialog.h"
#include "state/ImportedTable.h"

#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using platform::IsLoaded;
using platform::Load;
using testing_support::Settle;
using testing_support::SettleUntil;
using testing_support::Xdotool;

// Texts in failure messages as texts.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class PresetBoxTyping : public StartScreenOnDesktop {
protected:
    platform::CommonDialog dialog;
};

// The right password, typed as the prompt opens, opens the tables.
TEST_F(PresetBoxTyping, TheRightPasswordTypedAtOnceOpensTheTables) {
    dialogs.fileAnswers.push_back(testing_support::TestData(QStringLiteral("mdb-reader_V2000_with-password.mdb")));
    import::AccessCommand(dialog);
    ASSERT_TRUE(IsLoaded<import::frmPass>());
    QLineEdit* box = Load<import::frmPass>(false).txtPass;
    EXPECT_EQ(box->text(), QStringLiteral("Enter"));
    AwaitFocus(box, QStringLiteral("desktop-password-prompt-focused"));
    EXPECT_EQ(box->selectedText().size(), 5) << "the hint is selected, to be typed over";

    TypeAndEnter(QStringLiteral("password"));
    SettleUntil([] { return IsLoaded<import::frmImportShow>() && Load<import::frmImportShow>(false).isVisible(); });
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_EQ(import::gMdbPassword, QStringLiteral("password"));
    ASSERT_TRUE(IsLoaded<import::frmImportShow>());
    QTreeWidget& tree = *Load<import::frmImportShow>(false).TView;
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    ASSERT_EQ(tree.topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("Table1"));
}

// A value typed as the manual grid opens lands in the first cell as typed.
TEST_F(PresetBoxTyping, AValueTypedAtOnceIntoTheManualGridLandsAsTyped) {
    import::ManualCommand();
    import::frmManual& window = Load<import::frmManual>(false);
    EXPECT_EQ(window.txtVals->text(), QStringLiteral("Insert Values ans Press Enter"));
    AwaitFocus(window.txtVals, QStringLiteral("desktop-manual-grid-focused"));

    TypeAndEnter(QStringLiteral("Month"));
    EXPECT_EQ(window.Grid().Text(1, 1), QStringLiteral("Month"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    // The next value goes below it, typed into the (empty) box as usual.
    TypeAndEnter(QStringLiteral("Jan"));
    EXPECT_EQ(window.Grid().Text(2, 1), QStringLiteral("Jan"));
}

// A semicolon typed as the delimiter prompt opens reads a file of
// semicolon-separated fields.
TEST_F(PresetBoxTyping, ASemicolonTypedAtOnceReadsASemicolonFile) {
    const QString csv = WriteFile(QStringLiteral("sales.csv"), "Country;2007;2008\r\nIndia;5;7\r\nChile;3;4\r\n");
    dialogs.fileAnswers.push_back(csv);
    import::CsvCommand(dialog);
    ASSERT_TRUE(IsLoaded<import::frmDelimeter>());
    QLineEdit* box = Load<import::frmDelimeter>(false).txtDelimeter;
    EXPECT_EQ(box->text(), QStringLiteral(","));
    AwaitFocus(box, QStringLiteral("desktop-delimiter-prompt-focused"));

    TypeAndEnter(QStringLiteral(";"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    const state::RecordListModel& records = state::ImportedTable();
    ASSERT_EQ(records.ColumnCount(), 3);
    EXPECT_EQ(records.ColumnText(0), QStringLiteral("Country"));
    EXPECT_EQ(records.ColumnText(2), QStringLiteral("2008"));
    ASSERT_EQ(records.RowCount(), 2);
    EXPECT_EQ(records.Table().Field(1, 0), QStringLiteral("Chile"));
    EXPECT_EQ(records.Table().Field(1, 2), QStringLiteral("4"));
}

// Half a password typed, then the focus leaves the box and comes back:
// when it only comes back (its window made active again after another
// window was, or the box's own context menu closed with Escape), the next
// keys go on from the half typed; when the user moves into the box again
// (Tab away and Shift+Tab back) its text is selected, to be typed over.
TEST_F(PresetBoxTyping, TheFocusComingBackKeepsWhatWasTypedAndMovingInSelectsIt) {
    dialogs.fileAnswers.push_back(testing_support::TestData(QStringLiteral("mdb-reader_V2000_with-password.mdb")));
    import::AccessCommand(dialog);
    ASSERT_TRUE(IsLoaded<import::frmPass>());
    QLineEdit* box = Load<import::frmPass>(false).txtPass;
    AwaitFocus(box, QStringLiteral("desktop-password-prompt-focused"));
    QWidget& window = *box->window();
    const auto backInTheBox = [box] { return box->hasFocus() && box->isActiveWindow(); };

    QWidget another;
    another.setWindowTitle(QStringLiteral("Another window"));
    another.resize(320, 200);
    const auto activate = [](QWidget& w) {
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(w.window()->winId())});
    };
    const struct {
        const char* how;
        std::function<void()> leaveAndComeBack;
        bool selects;
    } cases[] = {
        {"another window made active, then this one again",
         [&] {
             another.show();
             ASSERT_TRUE(SettleUntil([&another] { return another.windowHandle() && another.windowHandle()->isExposed(); }));
             activate(another);
             ASSERT_TRUE(SettleUntil([&another] { return another.isActiveWindow(); })) << "the other window is active";
             activate(window);
         },
         false},
        {"the box's context menu opened with the right button and closed with Escape",
         [&] {
             testing_support::MousePress(*box, box->rect().center(), Qt::RightButton);
             testing_support::MouseRelease(*box, box->rect().center(), Qt::RightButton);
             ASSERT_TRUE(SettleUntil([] { return QApplication::activePopupWidget() != nullptr; }))
                 << "the context menu is up";
             Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
             ASSERT_TRUE(SettleUntil([] { return QApplication::activePopupWidget() == nullptr; }));
         },
         false},
        {"Tab away and Shift+Tab back",
         [&] {
             Xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
             ASSERT_TRUE(SettleUntil([box] { return !box->hasFocus(); })) << "Tab took the focus away";
             Xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab")});
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A click starts the password afresh.
        testing_support::ClickWithMouse(*box);
        ASSERT_TRUE(SettleUntil(backInTheBox));
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("pass")});
        ASSERT_EQ(box->text(), QStringLiteral("pass"));

        c.leaveAndComeBack();
        ASSERT_TRUE(SettleUntil(backInTheBox, 10000)) << "the box has the focus again";
        Settle(300);
        EXPECT_EQ(box->selectedText(), c.selects ? QStringLiteral("pass") : QString());
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("word")});
        EXPECT_EQ(box->text(), c.selects ? QStringLiteral("word") : QStringLiteral("password"));
    }
    ASSERT_TRUE(IsLoaded<import::frmPass>()) << "still the prompt";
    another.hide();
}
