#include "platform/chart/ChartCodes.h"
#include "ErrorNumber.h"
#include "platform/chart/ChartModel.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <random>
#include <cmath>
#include <sys/resource.h>

namespace {

using chart_test::ErrorOf;
using namespace platform::chart;

TEST(DataGridTest, ANewChartHasOneEmptyCell) {
    ChartModel chart;
    EXPECT_EQ(chart.RowCount(), 1);
    EXPECT_EQ(chart.ColumnCount(), 1);
    EXPECT_EQ(chart.Row(), 1);
    EXPECT_EQ(chart.Column(), 1);
    EXPECT_EQ(chart.Data(), QString());
    EXPECT_EQ(chart.SeriesCount(), 1);
}

TEST(DataGridTest, ResizingKeepsTheCellsThatStayAndAddsNullOnes) {
    ChartModel chart;
    chart.SetRowCount(2);
    chart.SetColumnCount(2);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c) {
            chart.SetRow(r);
            chart.SetColumn(c);
            chart.SetData(QString::number(10 * r + c));
        }
    chart.SetRowCount(3);
    chart.SetColumnCount(3);
    EXPECT_EQ(chart.Grid().Value(0, 0), 11);
    EXPECT_EQ(chart.Grid().Value(1, 1), 22);
    EXPECT_TRUE(std::isnan(chart.Grid().Value(2, 2)));
    EXPECT_TRUE(std::isnan(chart.Grid().Value(0, 2)));

    chart.SetRowCount(1);
    EXPECT_EQ(chart.Grid().Value(0, 1), 12);
    EXPECT_EQ(chart.Row(), 1);  // the current row follows a shrinking grid
}

TEST(DataGridTest, CurrentCellOutsideTheGridIsRefused) {
    ChartModel chart;
    chart.SetRowCount(3);
    chart.SetColumnCount(2);
    EXPECT_EQ(ErrorOf([&] { chart.SetRow(0); }), kErrInvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { chart.SetRow(4); }), kErrInvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { chart.SetColumn(3); }), kErrInvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { chart.SetRowCount(-1); }), kErrInvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { chart.SetRowCount(2'000'000'000); }), kErrInvalidPropertyValue);
    EXPECT_EQ(chart.RowCount(), 3);
}

TEST(DataGridTest, AnEmptyGridHasNoCurrentCell) {
    ChartModel chart;
    chart.SetRowCount(0);
    EXPECT_EQ(chart.Row(), 0);
    EXPECT_EQ(chart.SeriesCount(), 1);  // one value column, no points
    EXPECT_EQ(ErrorOf([&] { chart.SetData(QStringLiteral("1")); }), kErrInvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { chart.SetRowLabel(QStringLiteral("a")); }), kErrInvalidPropertyValue);
}

struct CellText {
    const char* locale;  // the user's locale while the text is read
    const char* text;
    bool taken;
    double value;  // NaN: a null point
};

void PrintTo(const CellText& cell, std::ostream* out) { *out << cell.locale << " \"" << cell.text << '"'; }

class CellTextTest : public ::testing::TestWithParam<CellText> {
protected:
    void TearDown() override { QLocale::setDefault(before_); }

private:
    QLocale before_;
};

TEST_P(CellTextTest, DataIsReadAsANumberOrRefusedWith380) {
    const CellText& cell = GetParam();
    QLocale::setDefault(QLocale(QString::fromLatin1(cell.locale)));
    ChartModel chart;
    chart.SetData(QStringLiteral("42"));
    const long error = ErrorOf([&] { chart.SetData(QString::fromUtf8(cell.text)); });
    if (!cell.taken) {
        EXPECT_EQ(error, kErrInvalidPropertyValue);
        EXPECT_EQ(chart.Grid().Value(0, 0), 42);  // the cell keeps its value
        return;
    }
    EXPECT_EQ(error, 0);
    if (std::isnan(cell.value))
        EXPECT_TRUE(std::isnan(chart.Grid().Value(0, 0)));
    else
        EXPECT_DOUBLE_EQ(chart.Grid().Value(0, 0), cell.value);
}

// The plain form reads alike everywhere; the user's locale adds its own
// separators; a decimal comma without a dot reads in every locale.
INSTANTIATE_TEST_SUITE_P(
    Texts, CellTextTest,
    ::testing::Values(
        CellText{"en_US", "1250,5", true, 1250.5}, CellText{"en_US", "-0,25", true, -0.25},
        CellText{"en_US", "1,250.5", true, 1250.5}, CellText{"en_US", "1.250,5", false, 0},
        CellText{"en_US", "12", true, 12}, CellText{"en_US", "abc", false, 0}, CellText{"en_US", "", true, NAN},
        CellText{"de_DE", "1250,5", true, 1250.5}, CellText{"de_DE", "-0,25", true, -0.25},
        CellText{"de_DE", "1,250.5", false, 0}, CellText{"de_DE", "1.250,5", true, 1250.5},
        CellText{"de_DE", "12", true, 12}, CellText{"de_DE", "abc", false, 0}, CellText{"de_DE", "", true, NAN},
        // A grouping comma in English, a decimal comma in German.
        CellText{"en_US", "6,718", true, 6718}, CellText{"de_DE", "6,718", true, 6.718},
        // A dot reads as a decimal point first, in German too.
        CellText{"de_DE", "1.250", true, 1.25}, CellText{"de_DE", "1.250.000", true, 1250000},
        CellText{"en_US", "1.5", true, 1.5}, CellText{"en_US", " 2 ", true, 2}, CellText{"en_US", "-3e2", true, -300},
        CellText{"en_US", "+0.25", true, 0.25}, CellText{"en_US", "+0,25", true, 0.25},
        CellText{"en_US", "   ", true, NAN}, CellText{"en_US", "1,25,0", false, 0},
        CellText{"en_US", ",5", false, 0}, CellText{"en_US", "5,", false, 0}, CellText{"en_US", "-,5", false, 0},
        CellText{"en_US", ".", false, 0}, CellText{"en_US", "1.2.3", false, 0}, CellText{"en_US", "12abc", false, 0},
        CellText{"en_US", "inf", false, 0}, CellText{"en_US", "nan", false, 0}));

TEST(DataGridTest, DataReadsBackAsText) {
    ChartModel chart;
    chart.SetData(QStringLiteral(" 315.98 "));
    EXPECT_EQ(chart.Data(), QStringLiteral("315.98"));
    chart.SetData(QString());
    EXPECT_EQ(chart.Data(), QString());
}

TEST(DataGridTest, LabelsBelongToTheCurrentRowAndColumn) {
    ChartModel chart;
    chart.SetRowCount(2);
    chart.SetColumnCount(2);
    chart.SetRow(2);
    chart.SetColumn(2);
    chart.SetRowLabel(QStringLiteral("1960"));
    chart.SetColumnLabel(QStringLiteral("Mean"));
    EXPECT_EQ(chart.Grid().RowLabelAt(1), QStringLiteral("1960"));
    EXPECT_EQ(chart.Grid().ColumnLabelAt(1), QStringLiteral("Mean"));
    EXPECT_EQ(chart.Grid().RowLabelAt(0), QString());
    chart.SetRow(1);
    EXPECT_EQ(chart.RowLabel(), QString());
}

TEST(DataGridTest, AMillionRowsFitTheCounters) {
    ChartModel chart;
    chart.SetRowCount(1'000'000);
    chart.SetColumnCount(2);
    chart.SetRow(1'000'000);
    chart.SetColumn(2);
    chart.SetData(QStringLiteral("7"));
    chart.SetRowLabel(QStringLiteral("last"));
    EXPECT_EQ(chart.Row(), 1'000'000);
    EXPECT_EQ(chart.Grid().Value(999'999, 1), 7);
    EXPECT_EQ(chart.Grid().RowLabelAt(999'999), QStringLiteral("last"));
    chart.Plot().SetDataSeriesInRow(true);
    EXPECT_EQ(chart.SeriesCount(), 1'000'000);
}

}  // namespace

// Row labels kept as pieces of one text behave as a string per row would,
// through random settings, longer and shorter replacements, ASCII and
// other texts, and row counts going down and up again.
TEST(DataGridTest, RowLabelsMatchAStringPerRowThroughRandomChanges) {
    ChartModel chart;
    chart.SetColumnCount(1);
    std::vector<QString> plain;
    std::mt19937 gen(5);
    const QStringList pool = {QString(), QStringLiteral("a"), QStringLiteral("Jan"), QStringLiteral("Région 7"),
                              QString(300, QLatin1Char('x')), QStringLiteral("\U0001F600 up"), QStringLiteral("2001")};
    for (int step = 0; step < 6000; ++step) {
        if (step % 1500 == 0) {
            const int rows = 50 + static_cast<int>(gen() % 400);
            chart.SetRowCount(rows);
            plain.resize(static_cast<size_t>(rows));
        }
        const int row = static_cast<int>(gen() % plain.size());
        const QString& label = pool[static_cast<int>(gen() % pool.size())];
        if (gen() % 2) {
            chart.Grid().SetRow(row + 1);
            chart.Grid().SetRowLabel(label);
        } else {
            chart.Grid().SetRowLabelAt(row, label.toUtf8().toStdString());
        }
        plain[static_cast<size_t>(row)] = label;
    }
    for (size_t row = 0; row < plain.size(); ++row)
        ASSERT_EQ(chart.Grid().RowLabelAt(static_cast<int>(row)), plain[row]) << row;
}

// The page faults this thread has taken so far (a page of memory met for
// the first time, read or written).
static long ThreadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// A fill given up at once has written hardly any of the rows it sized the
// grid for: emptying the grid then gives the memory back without reading
// it. (Reading the slots nobody wrote would meet every page of them.)
TEST(DataGridTest, EmptyingAGridAFillStoppedIn) {
    ChartModel chart;
    DataGrid& grid = chart.Grid();
    constexpr int kRows = 50'000'000;
    grid.SetSizeForFill(kRows, 2);
    grid.ColumnForWriting(0)[0] = 1;
    grid.ColumnForWriting(1)[0] = 2;
    grid.RowLabelSlotsForWriting()[0] = {};
    const long before = ThreadPageFaults();
    grid.Empty();
    EXPECT_LT(ThreadPageFaults() - before, 50) << "the grid read memory nobody wrote";
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Column(), 0);
    // A fill after it finds the grid as new.
    grid.SetSize(2, 1);
    grid.SetRow(2);
    grid.SetColumn(1);
    grid.SetData(QStringLiteral("7"));
    EXPECT_EQ(grid.Value(1, 0), 7);
    EXPECT_TRUE(std::isnan(grid.Value(0, 0)));
    EXPECT_EQ(grid.RowLabelAt(0), QString());
}
