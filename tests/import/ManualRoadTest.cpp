/*
 * Drives the typed-data road through its windows: a grid is filled cell by cell, handed to the
 * data view by Next, then saved, returned to or thrown away. The fixture starts the program and
 * opens the grid window before each test. Clicks and keys go in through the support helpers, while
 * `dialogs` supplies queued answers and records what was asked, so an answer must be queued before
 * the click that needs it. Results are read from the windows, from the files written and from the
 * shared state: the imported table and the store's key and value lists.
 */
#include "import/SourceCommands.h"
#include "import/frmImportShow.h"
#include "import/frmManual.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/TemplateFile.h"
#include "shell/frmOptionsNew.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "state/Settings.h"
#include "support/ProgramSandbox.h"
#include "support/RoadSteps.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace import;
using platform::IsLoaded;
using platform::Load;

class ManualRoadTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        shell::StartProgram(QString());
        // Leaves the grid window visible and the options window unloaded, the state the first test
        // checks before it types anything.
        ManualCommand();
    }

    // Looks the form up at each call instead of keeping a reference, since some steps unload it.
    // Tests that expect it gone ask IsLoaded, not this.
    frmManual& window() { return Load<frmManual>(false); }

    // Clicks a grid cell (1-based grid row and column).
    void click(int row, int col) { testing_support::ClickGridCell(row, col); }
    void type(const QString& text) { testing_support::TypeIntoGrid(text); }
};

TEST_F(ManualRoadTest, TypedGridReachesTheDataView) {
    EXPECT_TRUE(state::gStepManual);
    EXPECT_TRUE(state::gSrcManual);
    EXPECT_FALSE(IsLoaded<shell::frmOptionsNew>());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().txtVals->text(), QStringLiteral("Insert Values ans Press Enter"));
    // The prompt is the box's real text, not a placeholder, so the click handler has to empty it.
    window().txtVals_Click();
    EXPECT_EQ(window().txtVals->text(), QString());

    click(1, 1);
    // Each entry moves the selection one row down, so a single click at (1, 1) puts Country, India
    // and Australia into rows 1 to 3 of column 1.
    for (const char* v : {"Country", "India", "Australia"}) type(QString::fromLatin1(v));
    EXPECT_FALSE(window().cmdNext->isEnabled());
    click(1, 2);
    type("Year");
    type("5");
    // Column 1 is filled to row 3 and column 2 only to row 2, so Next is still off; the 7 that
    // completes row 3 turns it on.
    EXPECT_FALSE(window().cmdNext->isEnabled());
    type("7");
    EXPECT_TRUE(window().cmdNext->isEnabled());
    EXPECT_EQ(window().txtVals->text(), QString());  // the empty cell below

    // A comma would split the cell in the comma-separated files.
    type("1,5");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The cell reached after the 7 is row 4, column 2; the refused entry leaves it empty.
    EXPECT_EQ(window().Grid().Text(4, 2), QString());

    window().cmdNext->click();
    auto& view = Load<frmImportShow>();
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(view.cmdCancel->isVisibleTo(&view));
    ASSERT_EQ(state::ImportedTable().ColumnCount(), 2);
    EXPECT_EQ(state::ImportedTable().ColumnText(0), QStringLiteral("Country"));
    EXPECT_EQ(state::ImportedTable().ColumnText(1), QStringLiteral("Year"));
    // Three grid rows give two data rows, because row 1 supplies the column names. ItemText reads
    // the first column and SubItem(row, 1) the second.
    ASSERT_EQ(state::ImportedTable().RowCount(), 2);
    EXPECT_EQ(state::ImportedTable().ItemText(0), QStringLiteral("India"));
    EXPECT_EQ(state::ImportedTable().SubItem(0, 1), QStringLiteral("5"));
    EXPECT_EQ(state::ImportedTable().ItemText(1), QStringLiteral("Australia"));
    EXPECT_EQ(state::ImportedTable().SubItem(1, 1), QStringLiteral("7"));
    EXPECT_TRUE(state::ImportedTable().Checked(0) && state::ImportedTable().Checked(1));
    // lstRef holds the keys and lstVars the values at the same positions: index 0 is the path of
    // the file written from the grid, index 1 its provider. The assertion comes before the values
    // are indexed.
    ASSERT_EQ(state::Store().lstRef, (QStringList{"Filename", "Provider"}));
    EXPECT_EQ(state::Store().lstVars[1], QStringLiteral("Manual"));
    EXPECT_EQ(ReadFile(state::Store().lstVars[0]), QByteArray("Country,Year\r\nIndia,5\r\nAustralia,7\r\n\r\n"));

    // Save: the grid's file, byte for byte.
    const QString saved = root.filePath("typed.csv");
    dialogs.fileAnswers.push_back(saved);
    window().cmdSave->click();
    EXPECT_EQ(dialogs.files.back().filter, QStringLiteral("CSV|*.csv"));
    EXPECT_EQ(ReadFile(saved), QByteArray("Country,Year\r\nIndia,5\r\nAustralia,7\r\n\r\n"));

    // Saving the project copies the grid into db/ beside, not over, another
    // project's file of the same name.
    WriteFile(ProgramFile("db/Sales.csv"), "someone else's\r\n");
    dialogs.fileAnswers.push_back(root.filePath("Sales.ztv"));
    ASSERT_TRUE(shell::SaveTemplateAs());
    EXPECT_EQ(ReadFile(ProgramFile("db/Sales.csv")), QByteArray("someone else's\r\n"));
    EXPECT_EQ(ReadFile(ProgramFile("db/Sales (2).csv")), QByteArray("Country,Year\r\nIndia,5\r\nAustralia,7\r\n\r\n"));
    const QStringList& keys = state::Store().lstRef;
    ASSERT_GE(keys.size(), 2);
    // With n keys, the last two pairs start at n - 2. Taking lstVars from the same offset also
    // proves both lists equally long, since extra or absent values would make the comparison fail.
    EXPECT_EQ(keys.mid(keys.size() - 2), (QStringList{"Filename", "Delimiter"}));
    EXPECT_EQ(state::Store().lstVars.mid(keys.size() - 2), (QStringList{ProgramFile("db/Sales (2).csv"), ","}));

    // Saving again under the same name keeps to this project's own file.
    dialogs.fileAnswers.push_back(root.filePath("Sales.ztv"));
    ASSERT_TRUE(shell::SaveTemplateAs());
    EXPECT_EQ(state::Store().lstVars[state::Store().PairCount() - 2], ProgramFile("db/Sales (2).csv"));
    // Choosing a free name afresh would have skipped Sales.csv and Sales (2).csv and ended at
    // Sales (3).csv.
    EXPECT_FALSE(QFileInfo::exists(ProgramFile("db/Sales (3).csv")));
}

TEST_F(ManualRoadTest, BackFromTheDataViewKeepsTheGridAndCancelDiscardsIt) {
    click(1, 1);
    for (const char* v : {"Country", "India"}) type(QString::fromLatin1(v));
    click(1, 2);
    for (const char* v : {"Year", "5"}) type(QString::fromLatin1(v));
    window().cmdNext->click();
    Load<frmImportShow>().cmdBack->click();
    // Qt carries out deferred deletes from an event loop or when they are sent explicitly, as
    // here, so a deletion queued by the Back click is finished before IsLoaded is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsLoaded<frmImportShow>());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().Grid().Text(2, 1), QStringLiteral("India"));

    window().cmdNext->click();
    Load<frmImportShow>().cmdCancel->click();
    EXPECT_FALSE(IsLoaded<frmManual>());
    EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
}

TEST_F(ManualRoadTest, BackAsksFirstAndGridButtonsKeepTheirMinimum) {
    dialogs.messageAnswers.push_back(platform::vbCancel);
    window().cmdBack->click();
    EXPECT_TRUE(IsLoaded<frmManual>());
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"You will loose your data, if any.. / Information"});

    // Both counts must end at 2, however many further removals are clicked.
    for (int i = 0; i < 5; ++i) {
        window().cmdRemRows->click();
        window().cmdRemCol->click();
    }
    EXPECT_EQ(window().Grid().Rows(), 2);
    EXPECT_EQ(window().Grid().Cols(), 2);
    window().cmdAddRow->click();
    window().cmdAddCol->click();
    EXPECT_EQ(window().grid->model()->rowCount(), 2);
    EXPECT_EQ(window().grid->model()->columnCount(), 2);

    dialogs.messageAnswers.push_back(platform::vbOK);
    window().cmdBack->click();
    EXPECT_FALSE(IsLoaded<frmManual>());
    EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
}

TEST_F(ManualRoadTest, GridThatCannotBeCopiedStaysInTheWindow) {
    click(1, 1);
    for (const char* v : {"Country", "India"}) type(QString::fromLatin1(v));
    click(2, 2);
    type("5");  // a value under a column without a name
    // Called directly instead of through cmdNext, so the copy is attempted whatever the button's
    // state.
    ImportManualGrid();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Error Reading Manual Data / Manual Data Read Error"});
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(Load<frmImportShow>(false).isVisible());
    // The failed copy leaves no rows behind, not even India, which does stand under a named
    // column.
    EXPECT_EQ(state::ImportedTable().RowCount(), 0);
}
