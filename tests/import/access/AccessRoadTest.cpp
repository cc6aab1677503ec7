// The Access road from the start screen and the Import menu: table trees,
// queries into the record list, the password prompt. Northwind has no
// stated licence: its tests read it from the shared fixtures and skip when
// it is absent.
#include "import/DatabaseCommands.h"
#include "import/ImportGlobals.h"
#include "import/ImportRoad.h"
#include "import/QueryImport.h"
#include "import/frmPass.h"
#include "platform/data/MemoryBudget.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/tooltip/CBalloonToolTip.h"
#include "shell/frmProgress.h"
#include "state/Globals.h"
#include "support/CancelPress.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>

using namespace import;
using import_test::RowTexts;
using platform::IsLoaded;
using platform::Load;
using testing_support::Fixture;
using testing_support::TestData;

namespace {

void pressKey(QWidget* widget, Qt::Key key) { testing_support::TypeKey(*widget, key); }

const QString kWithPassword = QStringLiteral("mdb-reader_V2000_with-password.mdb");  // "password", Table1 of 3 rows

}  // namespace

// Adds the Access steps to the import fixture. ChooseMdb ends in one of three places: the data
// view with its tree, the password prompt for a protected file, or an error message with the start
// screen back. Tests then go on with EnterPassword, or with ClickTable and RunQuery.
class AccessRoad : public import_test::ImportRoad {
protected:
    // Start screen, MDB button, the file chosen in the dialog.
    void ChooseMdb(const QString& path) {
        // The answer is queued before the click, because the dialog takes it while the click is
        // being handled. With nothing queued the dialog counts as cancelled.
        dialogs.fileAnswers.push_back(path);
        StartScreen().cmdMdb->Click();
    }
    // Clicks into the password prompt (which empties it), types and presses Enter.
    void EnterPassword(const QString& password) {
        // The prompt is looked up afresh on each call: a wrong password brings up a new prompt, so
        // one kept from an earlier attempt may no longer be the one on screen.
        auto& prompt = Load<frmPass>(false);
        // The box starts out holding the word "Enter". Without the click that empties it, the
        // typed password would be mixed with that text.
        testing_support::ClickWithMouse(*prompt.txtPass);
        testing_support::TypeText(*prompt.txtPass, password);
        pressKey(prompt.txtPass, Qt::Key_Return);
        // Settling last lets callers assert at once on what the Enter key led to: a message, a new
        // prompt or the tree.
        Settle();
    }
    // A copy of a test file with every `from` replaced by `to` (equal lengths).
    QString PatchedCopy(const QString& name, const std::vector<std::pair<QByteArray, QByteArray>>& replacements) {
        // The replacement works on raw bytes, so it touches every place where the text occurs. A
        // longer or shorter text would shift all the bytes behind it, and the positions the
        // database format relies on would no longer fit.
        QByteArray bytes = ReadFile(TestData(name));
        for (const auto& [from, to] : replacements) bytes.replace(from, to);
        // The patched bytes go to a file of their own under the same name; the test data itself is
        // not changed.
        return WriteFile(name, bytes);
    }
};

TEST_F(AccessRoad, NorthwindFromTheStartScreenToTheColumnChooser) {
    const QString path = Fixture(QStringLiteral("mdb/mdbtestdata_nwind.mdb"));
    if (path.isEmpty()) GTEST_SKIP() << "Northwind is not in the shared fixtures";
    ChooseMdb(path);
    // Asserted, not just expected, because the next line reads the first entry.
    ASSERT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(dialogs.files[0].filter, QStringLiteral("Microsoft Database |*.mdb"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(state::gDataFile, path);
    EXPECT_EQ(import::gMdbFileForPassword, path);
    EXPECT_TRUE(state::gSrcMdb);
    EXPECT_TRUE(state::gStepImportShow);
    EXPECT_FALSE(StartScreen().isVisible());
    EXPECT_TRUE(Load<shell::MDImain>(false).isVisible());
    EXPECT_TRUE(DataViewShown());
    EXPECT_FALSE(platform::FormRegistry::Instance().Find(QStringLiteral("frmProgress")));
    // The button's click switches this off, whatever comes of the dialog:
    // CancelledDialogAndUnreadableFile finds it off with no file chosen.
    EXPECT_FALSE(Load<shell::MDImain>(false).Item(QStringLiteral("mnuFileOpen"))->isEnabled());
    // The tables in the file's order, keyed by name and number; a Jet 3 name
    // with an umlaut reads as it is written.
    EXPECT_EQ(TreeNodes(), (QStringList{"ROOT=Table Names", "Categories1=Categories", "Customers2=Customers",
                                        "Employees3=Employees", "Order Details4=Order Details", "Orders5=Orders",
                                        "Products6=Products", "Shippers7=Shippers", "Suppliers8=Suppliers",
                                        "Ums\u00e4tze9=Ums\u00e4tze"}));
    EXPECT_TRUE(DataView().TView->topLevelItem(0)->isExpanded());
    // The listing stores the password flag and the file, and nothing about a query yet. The lines
    // are compared in order, so a change in the order of storing fails here too.
    EXPECT_EQ(StoreLines(), (QStringList{"IsPassword=False", "Filename=" + path}));
    // Next stays off until a query has given a result; the click on cmdSQL below turns it on.
    EXPECT_FALSE(DataView().cmdNext->isEnabled());

    // The root leaves the query box alone; a table gives a query that runs.
    ClickTable(QStringLiteral("Table Names"));
    EXPECT_EQ(DataView().txtSql->toPlainText(), QStringLiteral("Use SQL Query with the tables"));
    ClickTable(QStringLiteral("Order Details"));
    EXPECT_EQ(DataView().txtSql->toPlainText(), QStringLiteral("select * from [Order Details]"));
    DataView().cmdSQL->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_EQ(Headers(), (QStringList{"OrderID", "ProductID", "UnitPrice", "Quantity", "Discount"}));
    // The row count must hold before the last row is read by its index. Indexes start at 0 and
    // keys at 1, so row 2154 has the key "A2155".
    ASSERT_EQ(Records().RowCount(), 2155);
    EXPECT_EQ(Records().Table().Key(2154), QStringLiteral("A2155"));
    EXPECT_TRUE(DataView().cmdNext->isEnabled());
    // The first two lines were checked above. A query that succeeds adds two more behind them, the
    // flag and the text of the query.
    EXPECT_EQ(StoreLines().mid(2), (QStringList{"IsSql=True", "SQL=select * from [Order Details]"}));

    DataView().cmdNext->click();
    EXPECT_TRUE(state::gStepAcceptData);
    EXPECT_FALSE(DataView().isVisible());
    EXPECT_TRUE(Load<graph::frmAcceptData>(false).isVisible());
    // The chooser offers the same columns, in the same order, as the record list showed before
    // Next was pressed.
    EXPECT_EQ(ChooserColumns(), Headers());
}

TEST_F(AccessRoad, EveryNorthwindTableAndAQueryWithWhereAndOrderBy) {
    const QString path = Fixture(QStringLiteral("mdb/mdbtestdata_nwind.mdb"));
    if (path.isEmpty()) GTEST_SKIP() << "Northwind is not in the shared fixtures";
    ChooseMdb(path);
    // The same row counts as NorthwindTest.cpp expects of the data layer, here reached by clicking
    // through the form. A difference in this test alone therefore points at the form or the record
    // list.
    const std::pair<const char*, int> tables[] = {{"Categories", 8},   {"Customers", 91},     {"Employees", 9},
                                                  {"Order Details", 2155}, {"Orders", 830}, {"Products", 77},
                                                  {"Shippers", 3},     {"Suppliers", 29},     {"Ums\u00e4tze", 830}};
    for (const auto& [table, rows] : tables) {
        SCOPED_TRACE(table);
        ClickTable(QString::fromUtf8(table));
        DataView().cmdSQL->click();
        EXPECT_EQ(Records().RowCount(), rows);
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();

    // The countries are ordered by their count, and by name where counts are equal, so the three
    // rows have one fixed order.
    RunQuery(QStringLiteral("select ShipCountry, count(*) as Orders, sum(Freight) as Freight from Orders "
                            "where ShipCountry like 'S%' group by ShipCountry order by Orders desc, ShipCountry"));
    EXPECT_EQ(Headers(), (QStringList{"ShipCountry", "Orders", "Freight"}));
    ASSERT_EQ(Records().RowCount(), 3);
    // RowTexts gives the row's key, its tick and then the fields, so the first field is at index
    // 2. Taking four entries checks the country and the count and leaves out the sum of Freight at
    // index 4.
    EXPECT_EQ(RowTexts(Records(), 0).mid(0, 4), (QStringList{"A1", "x", "Sweden", "37"}));
    EXPECT_EQ(Records().ItemText(1), QStringLiteral("Spain"));
    EXPECT_EQ(Records().ItemText(2), QStringLiteral("Switzerland"));
}

TEST_F(AccessRoad, TreesHideSystemTablesAndNamesHoldingSys) {
    // A Jet 3 file whose Table3 is renamed SysLog and Table4 sysLog.
    const QString path = PatchedCopy(QStringLiteral("jackcess_testV1997.mdb"),
                                     {{"Table3", "SysLog"}, {"Table4", "sysLog"}});
    ChooseMdb(path);
    // SysLog is hidden and takes no number, while sysLog is shown as number 1. Table1 is then
    // second and has the key "Table12", and Table2 is third with "Table23". A plain byte order
    // would have put sysLog behind the others, since small letters come after capitals.
    EXPECT_EQ(TreeNodes(), (QStringList{"ROOT=Table Names", "sysLog1=sysLog", "Table12=Table1", "Table23=Table2"}));

    // The system tables come first in the list and are not counted.
    ChooseMdb(TestData(QStringLiteral("meza_test.mdb")));
    EXPECT_EQ(TreeNodes(), (QStringList{"ROOT=Table Names", "merchant_taylors1=merchant_taylors"}));
    // Only the tables of the new file; the record list emptied by the listing.
    EXPECT_EQ(Records().ColumnCount(), 0);
}

TEST_F(AccessRoad, QueryFillsTheRecordListAsTheUserReadsIt) {
    ChooseMdb(TestData(QStringLiteral("meza_test.mdb")));
    RunQuery(QStringLiteral("select Surname, [Date of order of Court], Freedom, Livery, ' padded ' as Padded "
                            "from merchant_taylors where Livery is not null order by Livery, Surname"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_EQ(Headers(), (QStringList{"Surname", "Date of order of Court", "Freedom", "Livery", "Padded"}));
    // With fewer than two rows the loop that compares neighbouring rows would check nothing.
    ASSERT_GT(Records().RowCount(), 1);
    // Dates before 1900 as dates; nulls empty; sub-items lose their blanks.
    const QStringList first = RowTexts(Records(), 0);
    EXPECT_EQ(first[0], QStringLiteral("A1"));
    EXPECT_EQ(first[1], QStringLiteral("x"));
    // Index 5 is Livery, the fourth field, behind the key and the tick. The query leaves out rows
    // where it is null and sorts by it, so the first row holds the earliest date.
    EXPECT_TRUE(first[5].startsWith(QStringLiteral("16"))) << first[5].toStdString();
    EXPECT_EQ(first[6], QStringLiteral("padded"));
    for (qsizetype r = 1; r < Records().RowCount(); ++r) EXPECT_LE(Records().SubItem(r - 1, 3), Records().SubItem(r, 3));

    // The item text keeps its blanks; a one-field result has no ticks.
    RunQuery(QStringLiteral("select ' ' || Surname || ' ' from merchant_taylors where Surname = 'Aaron'"));
    ASSERT_EQ(Records().RowCount(), 1);
    // The empty second entry is the missing tick, and the blanks around the name come from the
    // query itself.
    EXPECT_EQ(RowTexts(Records(), 0), (QStringList{"A1", "", " Aaron "}));

    RunQuery(QStringLiteral("select Surname, Freedom from merchant_taylors where Surname = 'Aaron'"));
    // With a second field the tick is back, and a date without a time is written as year, month
    // and day.
    EXPECT_EQ(RowTexts(Records(), 0), (QStringList{"A1", "x", "Aaron", "1760-07-03"}));
}

TEST_F(AccessRoad, CancelAndTheMemoryBudgetStopARunawayQuery) {
    ChooseMdb(TestData(QStringLiteral("jackcess_testV1997.mdb")));
    RunQuery(QStringLiteral("select * from Table1"));
    ASSERT_EQ(Records().RowCount(), 2);
    // The state after one good query is kept here. The three queries below that never end are each
    // stopped in a different way, and each must leave the rows and the stored lines as they are
    // now.
    const int columns = Records().ColumnCount();
    const QStringList stored = StoreLines();
    {
        // A query that counts for ever, cancelled as the third piece of
        // work (the guard reads it, then its connection opens); Back,
        // pressed while it runs, is not taken.
        testing_support::CancelPress cancel(3, testing_support::CancelBy::Pointer, DataView().cmdBack);
        // The count gives its single row when the recursion ends, which it never does. No rows
        // pile up for the memory budget or the record limit to stop, so it takes the Cancel to end
        // it.
        RunQuery(QStringLiteral("with recursive r(n) as (select 1 union all select n + 1 from r) select count(*) from r"));
        // Shows that the press really went out, so that the checks below speak of a cancelled
        // query and not of one that ended by itself.
        EXPECT_TRUE(cancel.Pressed());
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_TRUE(DataViewShown());
    EXPECT_EQ(Records().RowCount(), 2);
    EXPECT_EQ(Records().ColumnCount(), columns);
    EXPECT_EQ(StoreLines(), stored);
    EXPECT_FALSE(IsLoaded<shell::frmProgress>());

    // One whose rows never end stops at the memory set aside for a read.
    platform::data::SetMemoryBudget(16 << 20);
    RunQuery(QStringLiteral("with recursive r(n) as (select 1 union all select n + 1 from r) select n from r"));
    // The budget is set through a free function and not through the fixture, so the low figure is
    // taken back as soon as the query is over, before the next part sets its own limit.
    platform::data::SetMemoryBudget(0);
    EXPECT_EQ(dialogs.MessageLog(),
              QStringList{"The data takes more than the 16 MB of memory set aside for it. / Out of Memory"});
    EXPECT_EQ(dialogs.messages[0].style, platform::vbCritical);
    EXPECT_EQ(Records().RowCount(), 2);
    EXPECT_EQ(StoreLines(), stored);

    // And at the records the chart takes (the limit lowered for the test):
    // refused as the rows come, with the limit.
    dialogs.messages.clear();
    platform::data::SetRecordLimit(1000);
    // Since the rows never end, a check made after the whole result was read would never be
    // reached. The refusal has to come during the read, when there are more than 1000 rows.
    RunQuery(QStringLiteral("with recursive r(n) as (select 1 union all select n + 1 from r) select n from r"));
    platform::data::SetRecordLimit(0);
    EXPECT_EQ(dialogs.MessageLog(),
              QStringList{"The result has more than 1000 records: results of up to 1000 records can be read. / "
                          "Import Error!"});
    EXPECT_EQ(Records().RowCount(), 2);
    EXPECT_EQ(StoreLines(), stored);
}

TEST_F(AccessRoad, FailedOrRefusedQueryLeavesTheListAsItWas) {
    ChooseMdb(TestData(QStringLiteral("jackcess_testV1997.mdb")));
    // Before any result, a failed query leaves Next off.
    RunQuery(QStringLiteral("select * from NoSuchTable"));
    EXPECT_FALSE(DataView().cmdNext->isEnabled());
    dialogs.messages.clear();
    // This result is what the refused queries below must leave in place; without it the checks on
    // rows, columns and stored lines would have nothing to protect.
    RunQuery(QStringLiteral("select * from Table1"));
    ASSERT_EQ(Records().RowCount(), 2);
    const int columns = Records().ColumnCount();
    const QStringList stored = StoreLines();
    // The message is in the form MessageLog gives it: the text, a slash and the title of the box.
    struct Case {
        const char* query;
        QString message;
    };
    const QString failed = QStringLiteral("Please check your Query / SQL Error");
    // Two kinds of refusal show in the titles. What the engine fails on, and the functions it is
    // not allowed to run, share the "SQL Error" message. Statements that change data, and the
    // question mark, are named in the message under the program's title. The delete is found
    // behind a harmless select, and the question mark even inside quotes.
    const Case cases[] = {
        {"select * from NoSuchTable", failed},
        {"select A from Table1 where", failed},
        // The query engine's functions beyond reading ones are refused.
        {"select fts3_tokenizer('simple')", failed},
        {"select load_extension('/tmp/nothing.so')", failed},
        {"select randomblob(100)", failed},
        {"drop table Table1", "DROP statement is not allowed in SQL / " + platform::ProgramTitle()},
        {"select 1 as x; delete from Table1", "DELETE statement is not allowed in SQL / " + platform::ProgramTitle()},
        {"select * from Table1 where A like 'a?'",
         "The query holds \"?\", which the database driver rewrites before the server reads the query. / " +
             platform::ProgramTitle()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // The log grows with each message, so it is emptied on every turn to compare this query's
        // message alone.
        dialogs.messages.clear();
        RunQuery(QString::fromLatin1(c.query));
        EXPECT_EQ(dialogs.MessageLog(), QStringList{c.message});
        EXPECT_EQ(Records().RowCount(), 2);
        EXPECT_EQ(Records().ColumnCount(), columns);
        // The earlier result is still the project's: Next takes it on.
        EXPECT_TRUE(DataView().cmdNext->isEnabled());
        EXPECT_TRUE(DataViewShown());
        EXPECT_EQ(StoreLines(), stored);
    }
    // Nothing of a failed query is stored; the last good one stays.
    EXPECT_TRUE(StoreLines().contains(QStringLiteral("SQL=select * from Table1")));
    // A reading function still runs.
    RunQuery(QStringLiteral("select upper(A) as a, round(F, 1) as f, length(A) as n from Table1 order by A"));
    EXPECT_EQ(Records().RowCount(), 2);
    EXPECT_EQ(Records().ColumnCount(), 3);
}

TEST_F(AccessRoad, EmptyTableSaysNoRecordsToImport) {
    ChooseMdb(TestData(QStringLiteral("jackcess_testV1997.mdb")));
    // A table with rows is read first, so that the empty one has columns and rows to replace.
    // Unlike a failed query, an empty result does not leave the earlier one standing.
    RunQuery(QStringLiteral("select * from Table1"));
    RunQuery(QStringLiteral("select * from Table3"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Headers(), QStringList{"No Records to Import"});
    // The notice is shown as the header of a single column, which is given a width of its own.
    EXPECT_EQ(Records().Table().ColumnAt(0).width, 5000);
    EXPECT_EQ(Records().RowCount(), 0);
}

TEST_F(AccessRoad, PasswordPromptWrongThenRightPassword) {
    const QString path = TestData(kWithPassword);
    ChooseMdb(path);
    // No message: the prompt asks, with its hint on the box.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    // The protected file is recognised as such and leads to the prompt, where a damaged file would
    // have led to an error message.
    EXPECT_TRUE(state::gStepPassword);
    EXPECT_TRUE(import::gMdbHasPassword);
    ASSERT_TRUE(IsLoaded<frmPass>());
    auto* prompt = &Load<frmPass>(false);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(prompt->txtPass->text(), QStringLiteral("Enter"));
    ASSERT_NE(prompt->PasswordTip(), nullptr);
    EXPECT_EQ(prompt->PasswordTip()->Title(), QStringLiteral("Info..."));
    EXPECT_EQ(prompt->WrongPasswordTip(), nullptr);
    EXPECT_FALSE(platform::FormRegistry::Instance().Find(QStringLiteral("frmProgress")));

    // Two rounds, because the prompt that comes after a wrong password must handle another wrong
    // one just as the first prompt did.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        dialogs.messages.clear();
        // This differs from the right password in the capital P alone, so it also shows that case
        // counts.
        EnterPassword(QStringLiteral("Password"));
        EXPECT_EQ(dialogs.MessageLog(), QStringList{"Wrong Password! / Warning"});
        EXPECT_EQ(dialogs.messages[0].style, platform::vbCritical);
        ASSERT_TRUE(IsLoaded<frmPass>());
        // The pointer is taken again because the one from before the attempt belongs to the
        // earlier prompt.
        prompt = &Load<frmPass>(false);
        EXPECT_TRUE(prompt->isVisible());
        EXPECT_TRUE(state::gStepPassword);
        EXPECT_FALSE(import::gRetryPassword);  // taken by the new prompt
        ASSERT_NE(prompt->WrongPasswordTip(), nullptr);
        EXPECT_EQ(prompt->WrongPasswordTip()->Title(), QStringLiteral("Warning."));
        EXPECT_EQ(prompt->WrongPasswordTip()->TipText(), QStringLiteral("Wrong Password"));
        EXPECT_EQ(prompt->WrongPasswordTip()->Icon(), platform::kTipIconWarning);
    }

    dialogs.messages.clear();
    EnterPassword(QStringLiteral("password"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_FALSE(IsLoaded<frmPass>());
    EXPECT_FALSE(IsLoaded<shell::frmOptionsNew>());
    EXPECT_TRUE(state::gStepImportShow);
    EXPECT_TRUE(DataViewShown());
    // "Table11" is the name Table1 followed by its number 1, not an eleventh table.
    EXPECT_EQ(TreeNodes(), (QStringList{"ROOT=Table Names", "Table11=Table1"}));

    // Queries send the password, and the project records it, with the file
    // named once: the wrong passwords recorded nothing.
    RunQuery(QStringLiteral("select * from Table1 order by ID"));
    ASSERT_EQ(Records().RowCount(), 3);
    EXPECT_EQ(RowTexts(Records(), 2), (QStringList{"A3", "x", "3", "Three"}));
    // The file comes before the password flag here, the other way round from a file without a
    // password. The comparison goes by order, so both orders are fixed by these tests.
    EXPECT_EQ(StoreLines(), (QStringList{"Filename=" + path, "IsPassword=True", "Password=password", "IsSql=True",
                                         "SQL=select * from Table1 order by ID"}));
}

TEST_F(AccessRoad, EachPasswordFileAsksRefusesAWrongPasswordAndListsWithTheRightOne) {
    struct Case {
        const char* file;
        const char* password;
        // Each case is a file, its password and the tree expected once that password is given.
        QStringList tree;
    } cases[] = {
        {"mdb-reader_V2000_with-password.mdb", "password", {"ROOT=Table Names", "Table11=Table1"}},
        {"JetToObjects_password-database.mdb", "abcd1234", {"ROOT=Table Names", "Products1=Products"}},
        // Only system tables: the root alone, and no message.
        {"ucanaccess_password.mdb", "ucanaccess", {"ROOT=Table Names"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs.messages.clear();
        ChooseMdb(TestData(QString::fromLatin1(c.file)));
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        ASSERT_TRUE(IsLoaded<frmPass>());
        EXPECT_NE(Load<frmPass>(false).PasswordTip(), nullptr);

        // The text left in the box, in another case, and with a blank after it.
        for (const QString& wrong : {QStringLiteral("Enter"), QString::fromLatin1(c.password).toUpper(),
                                     QString::fromLatin1(c.password) + u' '}) {
            // For the password "abcd1234" the three tries are "Enter", "ABCD1234" and "abcd1234 ".
            // The last shows that a blank at the end is not trimmed away before the password is
            // tried.
            SCOPED_TRACE(wrong.toStdString());
            dialogs.messages.clear();
            EnterPassword(wrong);
            EXPECT_EQ(dialogs.MessageLog(), QStringList{"Wrong Password! / Warning"});
            ASSERT_TRUE(IsLoaded<frmPass>());
            ASSERT_NE(Load<frmPass>(false).WrongPasswordTip(), nullptr);
            EXPECT_EQ(Load<frmPass>(false).WrongPasswordTip()->Icon(), platform::kTipIconWarning);
        }

        dialogs.messages.clear();
        EnterPassword(QString::fromLatin1(c.password));
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        EXPECT_FALSE(IsLoaded<frmPass>());
        EXPECT_TRUE(DataViewShown());
        EXPECT_EQ(TreeNodes(), c.tree);
    }
    // The table without rows.
    ChooseMdb(TestData(QStringLiteral("JetToObjects_password-database.mdb")));
    EnterPassword(QStringLiteral("abcd1234"));
    ClickTable(QStringLiteral("Products"));
    DataView().cmdSQL->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_EQ(Headers(), QStringList{"No Records to Import"});
}

TEST_F(AccessRoad, FileGoneBeforeThePasswordCameIsNoWrongPassword) {
    // A copy is used because the test deletes the file.
    const QString path = WriteFile(QStringLiteral("protected.mdb"), ReadFile(TestData(kWithPassword)));
    ChooseMdb(path);
    ASSERT_TRUE(IsLoaded<frmPass>());
    // The file goes while the prompt is waiting. The password typed next is the right one, so the
    // missing file is the one thing left that can fail.
    ASSERT_TRUE(QFile::remove(path));
    EnterPassword(QStringLiteral("password"));
    // Asking again could never help: the import ends as for any unreadable file.
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Error occured in opening File " + path + " / Open Error"});
    EXPECT_FALSE(IsLoaded<frmPass>());
    EXPECT_FALSE(IsLoaded<frmImportShow>());
    EXPECT_TRUE(StartScreen().isVisible());
}

TEST_F(AccessRoad, EscapeInThePromptGoesBackToTheStartScreen) {
    ChooseMdb(TestData(kWithPassword));
    pressKey(Load<frmPass>(false).txtPass, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(IsLoaded<frmPass>());
    // Escape takes the Access choice back. Cancelling the file dialog does not: there gSrcMdb
    // stays set, as CancelledDialogAndUnreadableFile checks.
    EXPECT_FALSE(state::gSrcMdb);
    EXPECT_FALSE(IsLoaded<frmImportShow>());
    EXPECT_TRUE(StartScreen().isVisible());
    EXPECT_FALSE(Load<shell::MDImain>(false).isVisible());
    EXPECT_EQ(state::Store().PairCount(), 0);
}

TEST_F(AccessRoad, AnUnprotectedFileAfterAProtectedOneSendsNoPassword) {
    ChooseMdb(TestData(kWithPassword));
    EnterPassword(QStringLiteral("password"));
    RunQuery(QStringLiteral("select * from Table1"));
    // Makes sure a password was in use and stored, since otherwise its absence further down would
    // prove nothing.
    ASSERT_TRUE(StoreLines().contains(QStringLiteral("Password=password")));

    // Empties the stored lines, so that the last comparison sees just what the second file adds.
    state::ClearSettings();
    ChooseMdb(TestData(QStringLiteral("jackcess_testV1997.mdb")));
    // The flag and the password of the first file must not outlive the choice of the next one, or
    // they would be used on a file that has none.
    EXPECT_FALSE(import::gMdbHasPassword);
    EXPECT_TRUE(import::gMdbPassword.isEmpty());
    RunQuery(QStringLiteral("select * from Table1"));
    EXPECT_EQ(Records().RowCount(), 2);
    const QString path = TestData(QStringLiteral("jackcess_testV1997.mdb"));
    EXPECT_EQ(StoreLines(),
              (QStringList{"IsPassword=False", "Filename=" + path, "IsSql=True", "SQL=select * from Table1"}));
}

TEST_F(AccessRoad, CancelledDialogAndUnreadableFile) {
    StartScreen().cmdMdb->Click();  // nothing scripted: cancelled
    EXPECT_TRUE(StartScreen().isVisible());
    // The click sets these flags whether or not a file is chosen, and a cancelled dialog leaves
    // them set while nothing is stored.
    EXPECT_TRUE(state::gSrcMdb);
    EXPECT_TRUE(state::gStepImportShow);
    EXPECT_FALSE(Load<shell::MDImain>(false).Item(QStringLiteral("mnuFileOpen"))->isEnabled());
    EXPECT_EQ(state::Store().PairCount(), 0);
    EXPECT_TRUE(dialogs.messages.empty());

    // Fifteen bytes repeated 500 times make 7500, so the file is refused for what it holds and not
    // for being empty.
    const QString notADatabase = WriteFile(QStringLiteral("notes.mdb"), QByteArray("not a database\n").repeated(500));
    ChooseMdb(notADatabase);
    Settle();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Error occured in opening File " + notADatabase + " / Open Error"});
    EXPECT_EQ(dialogs.messages[0].style, platform::vbInformation);
    EXPECT_TRUE(StartScreen().isVisible());
    EXPECT_FALSE(Load<shell::MDImain>(false).isVisible());
    EXPECT_FALSE(IsLoaded<frmImportShow>());
    EXPECT_FALSE(platform::FormRegistry::Instance().Find(QStringLiteral("frmProgress")));
}

TEST_F(AccessRoad, ImportMenuShowsTheDataViewAndTakesThePasswordRoad) {
    auto& main = Load<shell::MDImain>(false);
    main.Show();
    // A line stored beforehand shows that the menu road neither replaces it nor adds a file of its
    // own.
    state::AppendSetting(QStringLiteral("Filename"), QStringLiteral("earlier.csv"));
    dialogs.fileAnswers.push_back(TestData(QStringLiteral("jackcess_testV1997.mdb")));
    main.Item(QStringLiteral("mnuImportMdb"))->trigger();
    EXPECT_TRUE(state::gSrcMdb);
    EXPECT_TRUE(state::gCanvasReentered);
    EXPECT_EQ(dialogs.files.back().filter, QStringLiteral("Microsoft Database |*.mdb"));
    EXPECT_TRUE(DataViewShown());
    EXPECT_TRUE(DataView().TView->isVisible());
    EXPECT_TRUE(state::gStepImportShow);
    // The root and the file's four tables.
    EXPECT_EQ(TreeNodes().size(), 5);
    // The menu records no file; the lister its password flag.
    EXPECT_EQ(StoreLines(), (QStringList{"Filename=earlier.csv", "IsPassword=False"}));

    // The second import starts with the first one's data view still open, so its tree has to be
    // replaced, not added to.
    dialogs.fileAnswers.push_back(TestData(kWithPassword));
    main.Item(QStringLiteral("mnuImportMdb"))->trigger();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    ASSERT_TRUE(IsLoaded<frmPass>());
    EXPECT_EQ(import::gMdbFileForPassword, TestData(kWithPassword));
    EnterPassword(QStringLiteral("password"));
    EXPECT_TRUE(DataViewShown());
    EXPECT_EQ(TreeNodes(), (QStringList{"ROOT=Table Names", "Table11=Table1"}));
    // Nor does its password road record the file.
    EXPECT_EQ(StoreLines(), (QStringList{"Filename=earlier.csv", "IsPassword=False"}));

    const QString notADatabase = WriteFile(QStringLiteral("notes.mdb"), QByteArray("not a database\n").repeated(500));
    dialogs.fileAnswers.push_back(notADatabase);
    main.Item(QStringLiteral("mnuImportMdb"))->trigger();
    // The same text as from the start screen, but the menu road gives it another title.
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Error occured in opening File " + notADatabase + " / Zentrova"});
}
