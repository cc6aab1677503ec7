// The Excel road from the start screen and the Import menu: sheet1 into the
// record list, and the workbooks that cannot give one.
#include "import/DatabaseCommands.h"
#include "import/ExcelImport.h"
#include "import/ImportGlobals.h"
#include "import/ImportRoad.h"
#include "state/Globals.h"
#include "support/CompoundFiles.h"

using namespace import;
using import_test::RowTexts;
using platform::IsLoaded;
using platform::Load;
using testing_support::TestData;

// Drives the import through the program's own button, with the file dialog answered from a queue,
// so the tests see the same flags, windows and messages a user's choice would cause.
class ExcelRoad : public import_test::ImportRoad {
protected:
    // Start screen, XLS button, the workbook chosen in the dialog.
    void ChooseXls(const QString& path) {
        // The answer must be queued before the click, because the dialog asks for it while the
        // click is being handled.
        dialogs.fileAnswers.push_back(path);
        StartScreen().cmdXls->Click();
        Settle();
    }
    // Reads the columns' internal keys, which the list keeps apart from the header texts it shows.
    static QStringList HeaderKeys() {
        QStringList keys;
        for (int c = 0; c < Records().ColumnCount(); ++c) keys << Records().Table().ColumnAt(c).key;
        return keys;
    }
};

TEST_F(ExcelRoad, AirlineSheetFromTheStartScreenToTheColumnChooser) {
    const QString path = TestData(QStringLiteral("poi_46670_ref_airline.xls"));
    ChooseXls(path);
    ASSERT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(dialogs.files[0].filter, QStringLiteral("Microsoft Excel |*.xls"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    EXPECT_TRUE(state::gSrcExcel);
    EXPECT_TRUE(state::gStepImportShow);
    EXPECT_EQ(state::gDataFile, path);
    EXPECT_FALSE(StartScreen().isVisible());
    EXPECT_TRUE(DataViewShown());
    // While the data view is open, the main window's File Open entry must be disabled.
    EXPECT_FALSE(Load<shell::MDImain>(false).Item(QStringLiteral("mnuFileOpen"))->isEnabled());
    // The sheet alone: no tables, no query box, Next at once.
    EXPECT_EQ(DataView().TView->topLevelItemCount(), 0);
    EXPECT_FALSE(DataView().TView->isEnabled());
    EXPECT_FALSE(DataView().txtSql->isVisibleTo(&DataView()));
    EXPECT_TRUE(DataView().cmdNext->isEnabled());
    // Coming from the start screen, the workbook's path is the one line put in the store; the
    // Import menu leaves the store empty.
    EXPECT_EQ(StoreLines(), QStringList{"Filename=" + path});

    EXPECT_EQ(Headers(), (QStringList{"YEAR", "Y", "W", "R", "L", "K"}));
    // Keys come from the column's position counted from 1, not from its name, so the sheet's
    // headers cannot affect them.
    EXPECT_EQ(HeaderKeys(), (QStringList{"C1", "C2", "C3", "C4", "C5", "C6"}));
    ASSERT_EQ(Records().RowCount(), 32);  // 33 rows with the header
    // The row's key and the text "x" come before the six cell values. Keys count from 1 while rows
    // count from 0, so row 31 has the key A32.
    EXPECT_EQ(RowTexts(Records(), 0), (QStringList{"A1", "x", "1948", "1.214", "0.243", "0.1454", "1.415", "0.612"}));
    EXPECT_EQ(Records().Table().Key(31), QStringLiteral("A32"));
    EXPECT_EQ(Records().ItemText(31), QStringLiteral("1979"));

    DataView().cmdNext->click();
    EXPECT_TRUE(state::gStepAcceptData);
    EXPECT_TRUE(Load<graph::frmAcceptData>(false).isVisible());
    EXPECT_EQ(ChooserColumns(), (QStringList{"YEAR", "Y", "W", "R", "L", "K"}));
}

TEST_F(ExcelRoad, WorkbooksWithoutASheetToReadFailCleanly) {
    const QString noSheet1 = TestData(QStringLiteral("readxl_datasets.xls"));
    const QString encrypted = TestData(QStringLiteral("poi_password.xls"));
    // Plain text under an .xls name: the contents must decide, not the extension.
    const QString notAWorkbook = WriteFile(QStringLiteral("notes.xls"), QByteArray("not a workbook\n").repeated(100));
    // Its sector chain leads back to itself: it must not fill memory.
    const QString selfReferencing = WriteFile(QStringLiteral("circle.xls"), testing_support::SelfReferencingWorkbook());
    // One start screen serves all four files, so each failure has to leave it usable for the next
    // click.
    for (const QString& path : {noSheet1, encrypted, notAWorkbook, selfReferencing}) {
        SCOPED_TRACE(path.toStdString());
        dialogs.messages.clear();
        ChooseXls(path);
        // The fixed text, then why on a line of its own.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Open Error"));
        const QStringList lines = dialogs.messages[0].text.split(u'\n');
        // Exactly two lines, so the reason itself must not contain a line break.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], "Error occured in opening File " + path);
        EXPECT_FALSE(lines[1].isEmpty());
        // Only this workbook can be read far enough to list its sheets; for the others it is
        // enough that some reason is given.
        if (path == noSheet1)
            EXPECT_EQ(lines[1], QStringLiteral("The workbook has no sheet named sheet1; its sheets are: mtcars, chickwts, quakes."));
        EXPECT_EQ(dialogs.messages[0].style, platform::vbInformation);
        EXPECT_TRUE(StartScreen().isVisible());
        EXPECT_FALSE(IsLoaded<frmImportShow>());
        // A workbook that failed to open must not leave its path in the store.
        EXPECT_EQ(state::Store().PairCount(), 0);
    }
    // The failures spoil nothing for the next workbook.
    dialogs.messages.clear();
    ChooseXls(TestData(QStringLiteral("poi_46670_ref_airline.xls")));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Records().RowCount(), 32);
}

TEST_F(ExcelRoad, EmptySheet1SaysNoRecordsToImport) {
    // An empty sheet, and one whose only row (five dates) names the columns.
    for (const char* file : {"empty-sheet1.xls", "readxl_dates-1900.xls"}) {
        SCOPED_TRACE(file);
        dialogs.messages.clear();
        // A good workbook goes first, so that the zero counts below show its 32 rows were cleared
        // and not merely that the list was never filled.
        ChooseXls(TestData(QStringLiteral("poi_46670_ref_airline.xls")));
        ChooseXls(TestData(QString::fromLatin1(file)));
        // One entry for both choices: the good workbook said nothing, and the empty one gave this
        // text and title, joined by a slash.
        EXPECT_EQ(dialogs.MessageLog(), QStringList{"No Records to Import / Import"});
        // Having no records is reported as critical, whereas a workbook that cannot be opened gets
        // the information style.
        EXPECT_EQ(dialogs.messages[0].style, platform::vbCritical);
        EXPECT_EQ(Records().ColumnCount(), 0);
        EXPECT_EQ(Records().RowCount(), 0);
    }

    dialogs.messages.clear();
    ChooseXls(TestData(QStringLiteral("poi_46670_ref_airline.xls")));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Records().RowCount(), 32);
}

TEST_F(ExcelRoad, Biff5WorkbookWithFormulas) {
    // Excel 95 squares, their sheet renamed to Sheet1 (equal lengths).
    QByteArray bytes = ReadFile(TestData(QStringLiteral("poi_testEXCEL_95.xls")));
    // A name of the same length keeps every record length and offset in the file valid, so the
    // bytes can be swapped in place.
    bytes.replace("Feuil1", "Sheet1");
    ChooseXls(WriteFile(QStringLiteral("excel95.xls"), bytes));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    // The whole sheet is read here, so its title row names the first column and the real headings,
    // Number and Square, turn up further down as ordinary cells.
    EXPECT_EQ(Headers().value(0), QStringLiteral("Sample Excel Worksheet - Numbers and their Squares"));
    // Number and Square are formulas: their last values, as integers.
    QStringList numbers, squares;
    for (qsizetype r = 0; r < Records().RowCount(); ++r) {
        numbers << Records().SubItem(r, 1);
        squares << Records().SubItem(r, 2);
    }
    EXPECT_TRUE(numbers.contains(QStringLiteral("Number")));
    // The search starts at the heading's own row and skips the record right below it, so the three
    // values taken are 1, 2 and 3.
    EXPECT_EQ(numbers.mid(numbers.indexOf(QStringLiteral("Number")) + 2, 3), (QStringList{"1", "2", "3"}));
    // 225 is the square of 15, the last number in the sheet.
    EXPECT_TRUE(squares.contains(QStringLiteral("225")));
}

TEST_F(ExcelRoad, ImportMenuShowsTheSheetWithoutRecordingIt) {
    auto& main = Load<shell::MDImain>(false);
    main.Show();
    const QString path = TestData(QStringLiteral("poi_46670_ref_airline.xls"));
    dialogs.fileAnswers.push_back(path);
    main.Item(QStringLiteral("mnuImportXls"))->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(state::gSrcExcel);
    EXPECT_TRUE(state::gCanvasReentered);
    EXPECT_TRUE(DataViewShown());
    EXPECT_FALSE(DataView().TView->isEnabled());
    EXPECT_TRUE(DataView().cmdNext->isEnabled());
    EXPECT_EQ(Records().RowCount(), 32);
    // Unlike the start screen's button, the menu shows the sheet without storing a Filename line.
    EXPECT_EQ(state::Store().PairCount(), 0);

    const QString noSheet1 = TestData(QStringLiteral("readxl_datasets.xls"));
    // This second import fails while the first one's rows are on show, to prove that a failure
    // does not clear them.
    dialogs.fileAnswers.push_back(noSheet1);
    main.Item(QStringLiteral("mnuImportXls"))->trigger();
    // The menu words its failure differently from the start screen and uses another title, but the
    // reason on the second line is the same.
    EXPECT_EQ(dialogs.MessageLog(),
              QStringList{"Unknown error occured in opening File " + noSheet1 +
                          "\nThe workbook has no sheet named sheet1; its sheets are: mtcars, chickwts, quakes. / Zentrova"});
    EXPECT_EQ(Records().RowCount(), 32);  // the list as it was
}

// No answer is queued, so the dialog ends as if cancelled.
TEST_F(ExcelRoad, CancelledDialogKeepsTheStartScreen) {
    StartScreen().cmdXls->Click();
    EXPECT_TRUE(StartScreen().isVisible());
    // Both flags stay set after a cancel, so they tell that the Excel road was chosen, not that a
    // workbook was opened.
    EXPECT_TRUE(state::gSrcExcel);
    EXPECT_TRUE(state::gStepImportShow);
    EXPECT_FALSE(IsLoaded<frmImportShow>());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(state::Store().PairCount(), 0);
}
