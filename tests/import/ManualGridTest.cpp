/*
 * Checks a hand-typed grid from keystrokes to its two outputs, CSV lines and a record table, and
 * then the files made from it. Row 1 holds the column names and column 1 the row labels. The
 * current cell matters to the outputs as well as to typing, so tests that fill cells directly also
 * set it before asking for a result. The file tests run in a sandboxed program folder and check
 * the settings store and the dialogs along with the files written.
 */
#include "import/CsvReader.h"
#include "import/ManualGrid.h"
#include "import/ManualGridFiles.h"
#include "platform/files/ProgramFolder.h"
#include "state/Settings.h"
#include "support/ProgramSandbox.h"

#include <gtest/gtest.h>

using namespace import;

namespace {

// Types a column top to bottom from row 1 of `col`, Enter after each value.
void typeColumn(ManualGrid& grid, int col, const QStringList& values) {
    // Enter moves down one row after each value, but an empty value is ignored, so it leaves no
    // gap in the column.
    grid.SetCurrent(1, col);
    for (const QString& v : values) grid.Enter(v);
}

// Each item gets its own line end, so the empty last item of CsvLines shows up as an extra \r\n.
QByteArray joined(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& l : lines) bytes += l.toUtf8() + "\r\n";
    return bytes;
}

}  // namespace

TEST(ManualGrid, TypingCountriesAndYears) {
    ManualGrid grid;
    typeColumn(grid, 1, {"Country", "India", "Australia"});
    EXPECT_TRUE(grid.Bold(1, 1));
    EXPECT_FALSE(grid.Bold(2, 1));
    typeColumn(grid, 2, {"Year", "5"});
    // India has its 5 but Australia in row 3 has no value yet, so the column is complete only
    // after the next Enter.
    EXPECT_FALSE(grid.ColumnComplete(2));
    grid.Enter(QStringLiteral("7"));
    EXPECT_TRUE(grid.ColumnComplete(2));
    EXPECT_EQ(grid.Row(), 4);  // the empty row below the last value
    EXPECT_EQ(grid.Col(), 2);

    EXPECT_EQ(joined(grid.CsvLines()), QByteArray("Country,Year\r\nIndia,5\r\nAustralia,7\r\n\r\n"));

    const auto table = grid.ToRecordTable();
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->ColumnCount(), 2);
    EXPECT_EQ(table->ColumnAt(0).text, QStringLiteral("Country"));
    EXPECT_EQ(table->ColumnAt(1).text, QStringLiteral("Year"));
    ASSERT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->Field(0, 0), QStringLiteral("India"));
    EXPECT_EQ(table->Field(0, 1), QStringLiteral("5"));
    EXPECT_EQ(table->Field(1, 0), QStringLiteral("Australia"));
    EXPECT_EQ(table->Field(1, 1), QStringLiteral("7"));
    EXPECT_TRUE(table->Checked(0));
    EXPECT_TRUE(table->Checked(1));
}

TEST(ManualGrid, EnterGrowsTheGridAndAnEmptyTextDoesNothing) {
    ManualGrid grid(3, 3);
    EXPECT_FALSE(grid.Enter(QString()));
    EXPECT_EQ(grid.Row(), 1);
    grid.Enter(QStringLiteral("a"));
    // Rows() counts row 0 too: with 3 rows the last one is row 2, which is why the next Enter adds
    // a row.
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Row(), 2);
    grid.Enter(QStringLiteral("b"));  // on the last row: a row is added
    EXPECT_EQ(grid.Rows(), 4);
    grid.Enter(QStringLiteral("c"));
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.Row(), 4);

    ManualGrid small(2, 2);
    // Sizes below two are not taken: row 0 and column 0 would leave no cell to type in.
    small.SetRows(1);
    small.SetCols(1);
    EXPECT_EQ(small.Rows(), 2);
    EXPECT_EQ(small.Cols(), 2);
}

TEST(ManualGrid, GapsUnlabelledRowsAndTheBlock) {
    ManualGrid grid(8, 5);
    // The empty value is skipped, so Chad first lands in row 3. The SetText calls below then place
    // every label by row, and clear that one.
    typeColumn(grid, 1, {"Country", "India", "", "Chad"});
    // A row without a label (row 3 has a value only) and a gap in a row.
    grid.SetText(1, 1, QStringLiteral("Country"));
    grid.SetText(2, 1, QStringLiteral("India"));
    grid.SetText(3, 1, QString());
    grid.SetText(4, 1, QStringLiteral("Chad"));
    grid.SetText(5, 1, QStringLiteral("Peru"));
    grid.SetText(1, 2, QStringLiteral("Year"));
    grid.SetText(1, 3, QStringLiteral("Pop"));
    grid.SetText(2, 3, QStringLiteral("9"));
    grid.SetText(3, 2, QStringLiteral("4"));
    grid.SetText(4, 2, QStringLiteral("1"));
    grid.SetText(4, 3, QStringLiteral("2"));
    grid.SetText(1, 4, QStringLiteral("Outside"));  // beyond the block
    // The current cell on Peru's row and the Pop column marks the far corner of the block, which
    // leaves column 4 out.
    grid.SetCurrent(5, 3);

    // India's missing year stays as an empty field so that 9 remains under Pop, while row 3 is
    // dropped with its 4 because it has no label.
    EXPECT_EQ(joined(grid.CsvLines()), QByteArray("Country,Year,Pop\r\nIndia,,9\r\nChad,1,2\r\nPeru,,\r\n\r\n"));
    const auto table = grid.ToRecordTable();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->ColumnCount(), 3);
    ASSERT_EQ(table->RowCount(), 3);
    EXPECT_EQ(table->Field(0, 1), QString());
    EXPECT_EQ(table->Field(0, 2), QStringLiteral("9"));
    EXPECT_EQ(table->Field(1, 1), QStringLiteral("1"));  // Chad's own values, nothing shifted in
    EXPECT_TRUE(table->Checked(1));
    EXPECT_FALSE(table->Checked(2));  // Peru has no values
}

// A text that begins with a quote is wrapped and its quotes doubled, so "5 becomes """5". A quote
// further in, as in Small "Co", is written as it is, since it opens no quoted field.
TEST(ManualGrid, TextsBeginningWithAQuoteComeBackFromTheWrittenFile) {
    ManualGrid grid;
    typeColumn(grid, 1, {"Firm", "\"Big\" Co", "Small \"Co\""});
    typeColumn(grid, 2, {"Sales", "\"5", "7"});
    EXPECT_EQ(joined(grid.CsvLines()),
              QByteArray("Firm,Sales\r\n\"\"\"Big\"\" Co\",\"\"\"5\"\r\nSmall \"Co\",7\r\n\r\n"));
    const CsvReadResult back = ReadCsvBytes(joined(grid.CsvLines()), QStringLiteral(","));
    ASSERT_EQ(back.status, CsvReadStatus::Ok);
    // The names line and the empty last line add no rows, which leaves the two firms.
    ASSERT_EQ(back.table.RowCount(), 2);
    EXPECT_EQ(back.table.Field(0, 0), QStringLiteral("\"Big\" Co"));
    EXPECT_EQ(back.table.Field(0, 1), QStringLiteral("\"5"));
    EXPECT_EQ(back.table.Field(1, 0), QStringLiteral("Small \"Co\""));
}

TEST(ManualGrid, ValuesWithoutAColumnNameCannotBeCopied) {
    ManualGrid named(5, 5);
    named.SetText(1, 1, QStringLiteral("Country"));
    named.SetText(2, 1, QStringLiteral("India"));
    named.SetText(2, 2, QStringLiteral("5"));  // column 2 has no name
    named.SetCurrent(3, 2);
    EXPECT_FALSE(named.ToRecordTable().has_value());

    // There are no values here at all: the empty name in column 2 before Year is enough for a
    // refusal.
    ManualGrid gap(5, 5);
    gap.SetText(1, 1, QStringLiteral("Country"));
    gap.SetText(1, 3, QStringLiteral("Year"));  // a name after an empty one
    gap.SetCurrent(2, 3);
    EXPECT_FALSE(gap.ToRecordTable().has_value());
}

class ManualGridFilesTest : public testing_support::ProgramSandbox {};

// The name takes day, month, year and then only the seconds of the time: 14:03:07 on 10 December
// 2026 gives "10-12-2026 07".
TEST_F(ManualGridFilesTest, ScratchFileNameAndStoreEntries) {
    ManualGrid grid;
    typeColumn(grid, 1, {"Country", "India"});
    const QDateTime at(QDate(2026, 12, 10), QTime(14, 3, 7));
    EXPECT_EQ(ManualGridTempPath(at), ProgramFile("temp/10-12-2026 07.csv"));
    ASSERT_TRUE(SaveManualGridToTemp(grid, at));
    EXPECT_EQ(ReadFile(ProgramFile("temp/10-12-2026 07.csv")), QByteArray("Country\r\nIndia\r\n\r\n"));
    // The two lists run in parallel, so the order matters: each name is matched to the value at
    // the same index.
    EXPECT_EQ(state::Store().lstRef, (QStringList{"Filename", "Provider"}));
    EXPECT_EQ(state::Store().lstVars, (QStringList{ProgramFile("temp/10-12-2026 07.csv"), "Manual"}));
}

TEST_F(ManualGridFilesTest, UnwritableScratchFileIsReportedAndStoresNothing) {
    // Without its folder the file cannot be opened. The save must then fail with one message and
    // leave no store entry naming a file that was never written.
    QDir(ProgramFile("temp")).removeRecursively();
    ManualGrid grid;
    typeColumn(grid, 1, {"Country"});
    EXPECT_FALSE(SaveManualGridToTemp(grid, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Error occured in opening File "));
    EXPECT_EQ(state::Store().PairCount(), 0);
}

// The second argument lists the files the project already has. A taken name is reused only if it
// is in that list; otherwise a number is added, starting at (2) and rising past files that exist.
TEST_F(ManualGridFilesTest, ProjectCopyNeverTakesAnotherProjectsFile) {
    const QString mine = ProgramFile("db/Sales.csv");
    EXPECT_EQ(ProjectGridPath("Sales", {}), mine);  // free
    WriteFile(mine, "other project\r\n");
    EXPECT_EQ(ProjectGridPath("Sales", {}), ProgramFile("db/Sales (2).csv"));
    EXPECT_EQ(ProjectGridPath("Sales", {ProgramFile("temp/x.csv"), mine}), mine);  // this project's own
    WriteFile(ProgramFile("db/Sales (2).csv"), "another\r\n");
    EXPECT_EQ(ProjectGridPath("Sales", {}), ProgramFile("db/Sales (3).csv"));
}
