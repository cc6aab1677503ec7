// The chart fill from the record list: the table model on its own, then
// Plot through the column chooser.
#include "graph/ChartFill.h"
#include "graph/GraphGlobals.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "import/CsvReader.h"
#include "import/frmImportShow.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartModel.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/frmProgress.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "state/RecordTable.h"
#include "state/Settings.h"
#include "support/DesignerAccess.h"
#include "support/ProgramSandbox.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using graph::ColumnChoice;
using graph::FillEnd;
using graph::frmAcceptData;
using graph::frmGraph;
using platform::Load;
using platform::chart::ChartModel;

namespace {

// A table written out as literals, turned into a RecordTable by MakeTable. headers[0] names the
// item column, so a row's field f belongs to headers[f]. A row may be shorter than the headers:
// its missing fields are simply not set.
struct Table {
    QStringList headers;
    std::vector<QStringList> rows;  // field 0 the item text
};

// Every record ticked unless `ticked` names the ones that are.
state::RecordTable MakeTable(const Table& t, const std::vector<int>* ticked = nullptr) {
    state::RecordTable table;
    for (const QString& h : t.headers) table.AddColumn({h, QString()});
    for (const QStringList& row : t.rows) {
        // AddRow takes the item text as field 0 and gives the new row's index, so the other fields
        // start at 1. value(0) gives an empty string for a row without fields, where row[0] would
        // be out of range.
        const qsizetype r = table.AddRow(row.value(0));
        for (int f = 1; f < row.size(); ++f) table.SetField(r, f, row[f]);
        // Without a list every row is ticked here; with one every row starts unticked and the loop
        // below ticks those named. An empty list is therefore not the same as no list: it leaves
        // nothing ticked.
        table.SetChecked(r, !ticked);
    }
    if (ticked)
        for (int r : *ticked) table.SetChecked(r, true);
    return table;
}

// The grid as text, row after row: numbers, or "-" for a null point.
QStringList GridCells(const ChartModel& chart) {
    // Row-major order: with two value columns, cells[2] is the first value of the second record.
    // QString::number writes six significant digits, so this suits short figures; the tests that
    // need exact values compare the doubles themselves.
    QStringList cells;
    for (int r = 0; r < chart.RowCount(); ++r)
        for (int c = 0; c < chart.ColumnCount(); ++c) {
            const double v = chart.Grid().Value(r, c);
            cells << (std::isnan(v) ? QStringLiteral("-") : QString::number(v));
        }
    return cells;
}

QStringList RowLabels(const ChartModel& chart) {
    QStringList labels;
    for (int r = 0; r < chart.RowCount(); ++r) labels << chart.Grid().RowLabelAt(r);
    return labels;
}

QStringList ColumnLabels(const ChartModel& chart) {
    QStringList labels;
    for (int c = 0; c < chart.ColumnCount(); ++c) labels << chart.Grid().ColumnLabelAt(c);
    return labels;
}

// Region holds East twice, so a fill that merged or looked up rows by their label would show.
// South brings a fraction, a negative number and a zero, which must stay a number and not become a
// null point.
const Table kSales{{"Year", "North", "Region", "South"},
                   {{"2001", "10", "East", "4.5"}, {"2002", "12", "West", "-3"}, {"2003", "7", "East", "0"}}};

// One fill and what it must give: `cells` lists the grid row after row as GridCells does, and
// `rowLabels` has one entry for each record. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct FillCase {
    const char* name;
    Table table;
    ColumnChoice columns;
    QStringList cells;
    QStringList rowLabels;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class ChartFillTable : public ::testing::TestWithParam<FillCase> {};

TEST_P(ChartFillTable, FillsTheGridFromTheChosenColumns) {
    const FillCase& c = GetParam();
    ChartModel chart;
    // FillChart is given a chart whose type is already set, unlike FillPieChart, which sets the
    // pie type itself.
    chart.SetChartType(platform::chart::kBar2D);
    ASSERT_EQ(graph::FillChart(chart, MakeTable(c.table), c.columns), FillEnd::Filled);
    EXPECT_EQ(chart.RowCount(), static_cast<int>(c.table.rows.size()));
    // The column labels are the names as they were asked for, so a value column that matches no
    // header still has its place and its label.
    EXPECT_EQ(ColumnLabels(chart), c.columns.values);
    EXPECT_EQ(GridCells(chart), c.cells);
    EXPECT_EQ(RowLabels(chart), c.rowLabels);
    // Each value column is a series here; a pie turns this round and makes each record one.
    EXPECT_FALSE(chart.Plot().DataSeriesInRow());
}

// An unknown item name falls back on the first column for the labels, while an unknown value name
// gives a column of nulls: North and Missing over three records read 10, -, 12, -, 7, -. Of two
// equal headers the later one counts. Text that is no number becomes a null point and the fill
// goes on, so the end is still Filled. Surrounding blanks, a decimal comma and the minus sign
// U+2212 are accepted, but nan and 0x10 are not. A table without records is a fill too, with
// labelled columns and no rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartFillTable,
    ::testing::Values(
        FillCase{"item_is_the_first_column", kSales, {"Year", {"North", "South"}},
                 {"10", "4.5", "12", "-3", "7", "0"}, {"2001", "2002", "2003"}},
        FillCase{"item_is_column_three", kSales, {"Region", {"North"}}, {"10", "12", "7"}, {"East", "West", "East"}},
        FillCase{"item_names_no_header", kSales, {"Quarter", {"North"}}, {"10", "12", "7"}, {"2001", "2002", "2003"}},
        FillCase{"value_is_the_first_column", kSales, {"Region", {"Year"}}, {"2001", "2002", "2003"},
                 {"East", "West", "East"}},
        FillCase{"value_names_no_header", kSales, {"Year", {"North", "Missing"}}, {"10", "-", "12", "-", "7", "-"},
                 {"2001", "2002", "2003"}},
        FillCase{"duplicate_header_uses_the_later_column",
                 {{"Item", "Sales", "Sales"}, {{"a", "1", "100"}, {"b", "2", "200"}}},
                 {"Item", {"Sales"}},
                 {"100", "200"},
                 {"a", "b"}},
        FillCase{"text_that_is_no_number_is_a_null_point",
                 {{"Item", "V"},
                  {{"a", " 12.5 "}, {"b", "n/a"}, {"c", "1,5"}, {"d", ""}, {"e", "1e3"}, {"f", "nan"},
                   {"g", "0x10"}, {"h", "-.5"}, {"i", "\u2212" "4"}}},
                 {"Item", {"V"}},
                 {"12.5", "-", "1.5", "-", "1000", "-", "-", "-0.5", "-4"},
                 {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
        FillCase{"no_records", {{"Item", "V"}, {}}, {"Item", {"V"}}, {}, {}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// Figures as machines set to other languages write them: the user's own
// grouping and decimal separator, and a decimal comma in every locale.
TEST(ChartFillTest, ReadsTheUsersLocaleAndADecimalComma) {
    // A QLocale made without arguments is a copy of the default at this moment; it is put back at
    // the end because the default is shared by the whole process and later tests read numbers too.
    const QLocale before;
    const Table table{{"Item", "V"},
                      {{"a", "1250,5"}, {"b", "-0,25"}, {"c", "1,250.5"}, {"d", "1.250,5"}, {"e", "12"},
                       {"f", "abc"}, {"g", ""}}};
    // The same seven cells under both locales. 1250,5 is 1250.5 in each, since its comma cannot be
    // a group separator there. 1,250.5 needs the English grouping and 1.250,5 the German one, so
    // each is a number in one locale and a null in the other.
    const std::pair<const char*, QStringList> locales[] = {
        {"en_US", {"1250.5", "-0.25", "1250.5", "-", "12", "-", "-"}},
        {"de_DE", {"1250.5", "-0.25", "-", "1250.5", "12", "-", "-"}},
    };
    for (const auto& [locale, cells] : locales) {
        SCOPED_TRACE(locale);
        // FillChart takes no locale, so the default is the way to choose one, and it must be set
        // before the fill.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        ChartModel chart;
        ASSERT_EQ(graph::FillChart(chart, MakeTable(table), {"Item", {"V"}}), FillEnd::Filled);
        EXPECT_EQ(GridCells(chart), cells);
    }
    QLocale::setDefault(before);
}

TEST(ChartFillTest, ARefillLeavesNothingOfTheLastTable) {
    ChartModel chart;
    const state::RecordTable table = MakeTable(kSales);
    graph::FillChart(chart, table, {"Year", {"North", "South"}});
    // The first fill leaves North in column 0. Missing takes that place now, so a fill that
    // skipped an unknown column instead of writing nulls would leave 10, 12 and 7 standing there.
    graph::FillChart(chart, table, {"Year", {"Missing", "North"}});
    EXPECT_EQ(GridCells(chart), (QStringList{"-", "10", "-", "12", "-", "7"}));
}

// The row labels a fill reads stay the table's text, shared: a change on
// either side after the fill leaves the other as it was, and the chart
// keeps its labels once the table is gone.
TEST(ChartFillTest, TheLabelsOutliveTheTableAndChangesOnEitherSideStayThere) {
    ChartModel chart;
    {
        // The inner scope destroys the table before the last checks, so labels that still pointed
        // into its memory would be caught there.
        state::RecordTable table = MakeTable(kSales);
        graph::FillChart(chart, table, {"Region", {"North"}});
        // Region is field 2. Row 0 is changed in the table alone, row 2 in the chart alone and row
        // 1 on both sides, so each direction of sharing is tried and also the two together.
        table.SetField(0, 2, QStringLiteral("North-East"));
        table.SetField(1, 2, QStringLiteral("W"));
        chart.Grid().SetRowLabelAt(2, "South-West");
        chart.Grid().SetRowLabelAt(1, "X");
        EXPECT_EQ(table.Field(2, 2), QStringLiteral("East"));
        EXPECT_EQ(table.Field(1, 2), QStringLiteral("W"));
        EXPECT_EQ(table.Field(0, 2), QStringLiteral("North-East"));
    }
    EXPECT_EQ(chart.Grid().RowLabelAt(0), QStringLiteral("East"));
    EXPECT_EQ(chart.Grid().RowLabelAt(1), QStringLiteral("X"));
    EXPECT_EQ(chart.Grid().RowLabelAt(2), QStringLiteral("South-West"));
    // A label is replaced once more after the table is gone: the new text must take hold and the
    // label of row 2 must not move.
    chart.Grid().SetRowLabelAt(0, "E");
    EXPECT_EQ(chart.Grid().RowLabelAt(0), QStringLiteral("E"));
    EXPECT_EQ(chart.Grid().RowLabelAt(2), QStringLiteral("South-West"));
}

TEST(ChartFillTest, PieSlicesFollowTheRecords) {
    ChartModel chart;
    ASSERT_EQ(graph::FillPieChart(chart, MakeTable(kSales), {"Region", {"North"}}), FillEnd::Filled);
    EXPECT_EQ(chart.ChartType(), platform::chart::kPie2D);
    // With the series in rows, the three records give three series, one slice each, though there
    // is only one value column.
    EXPECT_TRUE(chart.Plot().DataSeriesInRow());
    EXPECT_EQ(chart.SeriesCount(), 3);
    EXPECT_EQ(GridCells(chart), (QStringList{"10", "12", "7"}));
    EXPECT_EQ(RowLabels(chart), (QStringList{"East", "West", "East"}));
}

TEST(ChartFillTest, PieStopsAtTheFirstCellThatIsNoNumber) {
    ChartModel chart;
    const Table table{{"Item", "V", "W"}, {{"a", "1", "2"}, {"b", "3", "x"}, {"c", "5", "6"}}};
    // Cells are read row by row: 1, 2 and 3 are written, then x stops the fill. The 3 before it in
    // the same row stays, and record c is left null although its figures are good. FillChart would
    // have gone on past the x.
    EXPECT_EQ(graph::FillPieChart(chart, MakeTable(table), {"Item", {"V", "W"}}), FillEnd::BadValue);
    EXPECT_EQ(GridCells(chart), (QStringList{"1", "2", "3", "-", "-", "-"}));
    EXPECT_TRUE(chart.Plot().DataSeriesInRow());
}

TEST(ChartFillTest, ATableTooLargeForTheChartIsRefusedWhole) {
    ChartModel chart;
    Table table{{"Item"}, {}};
    ColumnChoice columns{"Item", {}};
    // 10001 records by 10001 value columns ask for 100,020,001 cells. None of the V names matches
    // a header, so it is the size asked for that counts and not the data present.
    for (int i = 0; i < 10001; ++i) {
        table.rows.push_back({QString::number(i)});
        columns.values << QStringLiteral("V%1").arg(i);
    }
    EXPECT_EQ(graph::FillChart(chart, MakeTable(table), columns), FillEnd::Refused);
    EXPECT_EQ(graph::FillPieChart(chart, MakeTable(table), columns), FillEnd::Refused);
}

TEST(ChartFillTest, ColumnPositionTakesTheLastEqualHeader) {
    const state::RecordTable table = MakeTable({{"Year", "Sales", "sales", "Sales"}, {}});
    // Positions count from 1, which leaves 0 free to mean that no header matches. The comparison
    // is by the whole name and by case: sales is found at 3 and not at 4, and Sale matches
    // nothing.
    EXPECT_EQ(graph::ColumnPosition(table, QStringLiteral("Year")), 1);
    EXPECT_EQ(graph::ColumnPosition(table, QStringLiteral("Sales")), 4);
    EXPECT_EQ(graph::ColumnPosition(table, QStringLiteral("sales")), 3);
    EXPECT_EQ(graph::ColumnPosition(table, QStringLiteral("Sale")), 0);
}

}  // namespace

// Plot from the column chooser, with a record list as the data view holds it.
class ChartFillPlotTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        shell::StartProgram(QString());
    }

    // The program's one imported table, which Plot reads and also changes: it drops the unticked
    // records from it.
    state::RecordListModel& records() { return state::ImportedTable(); }
    frmAcceptData& chooser() { return Load<frmAcceptData>(false); }
    ChartModel& chart() { return DesignerUi(Load<frmGraph>(false)).MSChart1->Chart(); }

    // The data view's record list; only the rows in `ticked` are ticked.
    void LoadRecords(const Table& table, const std::vector<int>& ticked) {
        // The address of `ticked` is passed on, so an empty list here means that no record is
        // ticked, not all of them.
        records().Assign(MakeTable(table, &ticked));
    }

    // The chooser as the user leaves it before Plot.
    void Choose(const QString& item, const QStringList& values, platform::VbOptionButton* type) {
        // Fills the two lists directly instead of moving entries over from the column list, so the
        // names need not exist in the records. The order of `values` becomes the order of the
        // chart's columns.
        chooser().lstItemLabel->AddItem(item);
        for (const QString& v : values) chooser().lstValues->AddItem(v);
        type->SetValue(true);
    }

    // The settings store's pairs in the order they were added, each as name:value. lstRef and
    // lstVars run in parallel: entry i of one belongs to entry i of the other.
    QStringList storePairs() const {
        QStringList pairs;
        const state::SettingsStore& store = state::Store();
        for (int i = 0; i < store.PairCount(); ++i) pairs << store.lstRef[i] + QLatin1Char(':') + store.lstVars[i];
        return pairs;
    }
};

TEST_F(ChartFillPlotTest, PlotsTheTickedRecordsAndRecordsTheChoice) {
    LoadRecords({{"Year", "North", "South", "East"},
                 {{"2001", "1", "10", "5"},
                  {"2002", "2", "20", "5"},
                  {"2003", "3", "30", "5"},
                  {"2004", "4", "40", "5"},
                  {"2005", "5", "50", "5"}}},
                {0, 2, 4});
    // South is chosen before North, against the order of the headers, so that the checks can tell
    // the order chosen from the table's own. The first record then reads 10, 1 and not 1, 10.
    Choose(QStringLiteral("Year"), {QStringLiteral("South"), QStringLiteral("North")}, chooser().opt2dLine);
    chooser().cmdPlot->click();

    EXPECT_EQ(records().RowCount(), 3);  // the unticked records are gone for good
    EXPECT_EQ(records().ItemText(1), QStringLiteral("2003"));
    EXPECT_EQ(chart().RowCount(), 3);
    EXPECT_EQ(ColumnLabels(chart()), (QStringList{"South", "North"}));
    EXPECT_EQ(GridCells(chart()), (QStringList{"10", "1", "30", "3", "50", "5"}));
    EXPECT_EQ(RowLabels(chart()), (QStringList{"2001", "2003", "2005"}));
    EXPECT_EQ(chart().ChartType(), platform::chart::kLine2D);
    EXPECT_TRUE(chart().ShowLegend());
    EXPECT_EQ(graph::gGraphType.toInt(), platform::chart::kLine2D);

    // Compared from the Item pair on, since the store may already hold pairs from the start of the
    // program. Nothing may follow GraphType, so the plot's pairs must be the last ones and in this
    // order.
    EXPECT_EQ(storePairs().mid(storePairs().indexOf(QStringLiteral("Item:Year"))),
              (QStringList{"Item:Year", "ColCount:2", "Value0:South", "Value1:North", "GraphType:3"}));
    frmGraph& designer = Load<frmGraph>(false);
    EXPECT_TRUE(designer.isVisible());
    EXPECT_EQ(designer.WindowState(), platform::vbMaximized);
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_FALSE(platform::IsLoaded<shell::frmProgress>());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ChartFillPlotTest, EachGraphTypeSetsItsCodeAndThe3DPanel) {
    LoadRecords(kSales, {0, 1, 2});
    Choose(QStringLiteral("Year"), {QStringLiteral("North")}, chooser().opt2dBar);
    struct Case {
        platform::VbOptionButton* option;
        int code;
        bool panelShown;
    };
    frmAcceptData& c = chooser();
    frmGraph& designer = Load<frmGraph>(false);
    // The cases run in this order on one designer, so each starts from the type, series direction
    // and panel the last one left. Going from the pie to the 3D line checks that the series
    // direction is turned back. The first case differs from the option Choose has set.
    const Case cases[] = {{c.opt3dSteps, 6, true}, {c.opt2dArea, 5, false}, {c.Opt3dBar, 0, true},
                          {c.opt2dBar, 1, true},   {c.opt3DArea, 4, true},  {c.Opt2dPie, 14, true},
                          {c.opt3dLine, 2, true},  {c.opt2dLine, 3, true}};
    for (const Case& k : cases) {
        k.option->SetValue(true);
        // Called directly, without Plot, so that the type alone is applied and nothing is filled
        // or recorded in between.
        ASSERT_TRUE(c.selectdefault());
        EXPECT_EQ(chart().ChartType(), k.code);
        EXPECT_EQ(graph::gGraphType.toInt(), k.code);
        EXPECT_EQ(chart().Plot().DataSeriesInRow(), k.code == 14) << k.code;
        // isHidden tells whether the panel itself was hidden; isVisible would also be false
        // whenever the designer around it is not shown.
        EXPECT_EQ(!DesignerUi(designer).pic3D->isHidden(), k.panelShown) << k.code;
    }
}

TEST_F(ChartFillPlotTest, StoreAppendsAFullSetEveryTime) {
    LoadRecords(kSales, {0, 1, 2});
    Choose(QStringLiteral("Region"), {QStringLiteral("North"), QStringLiteral("South")}, chooser().opt3dSteps);
    // The second Plot adds its pairs behind those of the first and replaces none, so every pair of
    // the choice is there twice.
    chooser().Plot();
    chooser().Plot();
    const QStringList pairs = storePairs();
    EXPECT_EQ(pairs.count(QStringLiteral("GraphType:6")), 2);
    EXPECT_EQ(pairs.count(QStringLiteral("Value1:South")), 2);
    EXPECT_EQ(pairs.count(QStringLiteral("Item:Region")), 2);
}

TEST_F(ChartFillPlotTest, APieCellThatIsNoNumberIsToldOnce) {
    LoadRecords({{"Item", "V"}, {{"a", "1"}, {"b", "lots"}, {"c", "3"}}}, {0, 1, 2});
    Choose(QStringLiteral("Item"), {QStringLiteral("V")}, chooser().Opt2dPie);
    chooser().cmdPlot->click();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Incompatible data, Please Check Data or Columns / " +
                                                platform::ProgramTitle()});
    // The stop at "lots" leaves the third record null as well, though its 3 is a number.
    EXPECT_EQ(GridCells(chart()), (QStringList{"1", "-", "-"}));
    EXPECT_TRUE(Load<frmGraph>(false).isVisible());  // the pie shows what it got
}

TEST_F(ChartFillPlotTest, ATableTheChartRefusesLeavesTheChooserUsable) {
    Table wide{{"Item"}, {}};
    for (int i = 0; i < 10001; ++i) wide.rows.push_back({QString::number(i)});
    // MakeTable is called without a list, so all 10001 records are ticked and still there when
    // Plot asks for the grid. With as many value names the chart has to refuse it.
    records().Assign(MakeTable(wide));
    chooser().lstItemLabel->AddItem(QStringLiteral("Item"));
    for (int i = 0; i < 10001; ++i) chooser().lstValues->AddItem(QStringLiteral("V%1").arg(i));
    chooser().opt2dBar->SetValue(true);
    chooser().cmdPlot->click();

    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Incompatible data, Please Check Data or Columns / " +
                                                platform::ProgramTitle()});
    // IsLoaded is asked here and not chart(), which goes through Load for the designer and would
    // defeat the check.
    EXPECT_FALSE(platform::IsLoaded<frmGraph>());
    EXPECT_FALSE(platform::IsLoaded<shell::frmProgress>());
    EXPECT_TRUE(chooser().isVisible());
    // The chooser's step is still the current one and Plot is enabled again, so the user can
    // choose other columns and try once more.
    EXPECT_TRUE(state::gStepAcceptData);
    EXPECT_TRUE(chooser().cmdPlot->isEnabled());
}

TEST_F(ChartFillPlotTest, MoreRecordsThanASixteenBitCounterHolds) {
    Table big{{"Item", "V"}, {}};
    // 40000 is past 32767, the most a signed 16-bit counter holds. The last row, index 39999,
    // carries 39999 % 100 = 99 and its own number as label, so a counter that wrapped would show
    // in both.
    for (int i = 0; i < 40000; ++i) big.rows.push_back({QString::number(i), QString::number(i % 100)});
    records().Assign(MakeTable(big));
    Choose(QStringLiteral("Item"), {QStringLiteral("V")}, chooser().opt2dLine);
    chooser().Plot();
    EXPECT_EQ(chart().RowCount(), 40000);
    EXPECT_EQ(chart().Grid().Value(39999, 0), 99);
    EXPECT_EQ(chart().Grid().RowLabelAt(39999), QStringLiteral("39999"));
}

TEST_F(ChartFillPlotTest, ColumnLookupsTellTheFirstColumnFromNone) {
    LoadRecords({{"Year", "Sales", "Sales"}, {}}, {});
    // The two lookups differ in base and in their answer for no match: GetColumnPosition counts
    // from 1 and gives 0, GetColHeaderIndex counts from 0 and gives -1. The first column is thus 1
    // in one and 0 in the other, and 0 must not be read alike. Of two equal headers both take the
    // later.
    EXPECT_EQ(chooser().GetColumnPosition(QStringLiteral("Year")), 1);
    EXPECT_EQ(chooser().GetColHeaderIndex(QStringLiteral("Year")), 0);
    EXPECT_EQ(chooser().GetColHeaderIndex(QStringLiteral("Sales")), 2);
    EXPECT_EQ(chooser().GetColHeaderIndex(QStringLiteral("Cost")), -1);
    EXPECT_EQ(chooser().GetColumnPosition(QStringLiteral("Cost")), 0);
}

// The Y scale the fill reads back and hands to the designer's limit boxes.
struct ScaleCase {
    const char* name;
    QStringList values;
    double min, max;
    // The number of parts the range is cut into: from 0 to 100, 2 label divisions are 50 apart and
    // 10 tick divisions 10 apart.
    int labelDivisions, tickDivisions;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

// The plot fixture is already a GoogleTest Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ChartFillScale : public ChartFillPlotTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ChartFillScale, ReadsTheValueScaleBack) {
    const ScaleCase& c = GetParam();
    Table table{{"Item", "V"}, {}};
    std::vector<int> ticked;
    for (int i = 0; i < c.values.size(); ++i) {
        table.rows.push_back({QString::number(i), c.values[i]});
        // Every record is ticked, so Plot drops none and the scale rests on all the values of the
        // case.
        ticked.push_back(i);
    }
    LoadRecords(table, ticked);
    Choose(QStringLiteral("Item"), {QStringLiteral("V")}, chooser().opt2dBar);
    chooser().Plot();
    EXPECT_EQ(chooser().ReadYAxisScale(), (graph::ChartLimits{c.min, c.max, c.labelDivisions, c.tickDivisions}));
    // A fill alone hands the designer the scale it read back.
    frmGraph& designer = Load<frmGraph>(false);
    QLineEdit* const boxes[] = {DesignerUi(designer).txtMinLim, DesignerUi(designer).txtMaxLim, DesignerUi(designer).txtMinDiv, DesignerUi(designer).txtMaxDiv};
    // Plot may already have written the boxes; emptied first, they can get their text only from
    // the cmdPlotOthers call below.
    for (QLineEdit* box : boxes) box->clear();
    ASSERT_TRUE(chooser().cmdPlotOthers());
    // The box order matters: txtMinDiv shows the label divisions and txtMaxDiv the tick divisions,
    // although their names suggest a pair of limits.
    EXPECT_EQ((QStringList{boxes[0]->text(), boxes[1]->text(), boxes[2]->text(), boxes[3]->text()}),
              (QStringList{QString::number(c.min), QString::number(c.max), QString::number(c.labelDivisions),
                           QString::number(c.tickDivisions)}));
}

// The limits are rounded outwards: -40 to 75 becomes -40 to 80, a range of 120 cut into 2 parts of
// 60 and 6 of 20. A column of nothing but 5 still starts at 0, and with no rows the scale is 0 to
// 10.
INSTANTIATE_TEST_SUITE_P(Cases, ChartFillScale,
                         ::testing::Values(ScaleCase{"zero_to_97", {"0", "12", "97", "45"}, 0, 100, 2, 10},
                                           ScaleCase{"negative_and_positive", {"-40", "75", "3"}, -40, 80, 2, 6},
                                           ScaleCase{"one_constant_value", {"5", "5", "5"}, 0, 5, 5, 10},
                                           ScaleCase{"no_rows", {}, 0, 10, 2, 10}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

namespace {

// The reading the fill had before it read the record list's bytes in place:
// the field as a string, trimmed, an ASCII figure through from_chars and
// everything else through the chart's own reading.
double PlainCellValue(const QString& text, bool& isText) {
    // An empty or blank cell returns NaN with isText still false: it is a null point, but it does
    // not stop a pie. Only text that cannot be read as a number sets the flag.
    isText = false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nan("");
    double value = 0;
    const QByteArray ascii = trimmed.toLatin1();
    bool plain = trimmed.size() < 64;
    // toLatin1 cannot keep every character, so the bytes count only if each character is below
    // 0x80; anything else goes to the chart's own reading.
    for (const QChar c : trimmed) plain = plain && c.unicode() < 0x80;
    if (plain) {
        // The whole text must be used up, so 0x10 fails after its first 0. from_chars takes no
        // leading plus, so +7 is left to ParseCellNumber; it does accept inf and nan, which is why
        // the value must also be finite.
        const auto [stop, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
        if (error == std::errc() && stop == ascii.constData() + ascii.size() && std::isfinite(value)) return value;
    }
    if (platform::chart::ParseCellNumber(text, value)) return value;
    isText = true;
    return std::nan("");
}

}  // namespace

// Random tables of awkward cells: the fill gives the numbers, nulls, stops
// and labels of the plain reading, over a chart that held another table.
TEST(ChartFillTest, AgreesWithThePlainReadingOnRandomTables) {
    // Among them are a value beyond a double (1e999), figures in no-break spaces, a comma that may
    // group or mark the decimals (6,718), 70 digits to pass the 64-character limit of the plain
    // reading, and more digits than a double can keep.
    const QStringList pool = {QStringLiteral("12"), QStringLiteral(" 4.5 "), QStringLiteral("-3e2"), QStringLiteral("+7"),
                              QStringLiteral("1e999"), QStringLiteral("abc"), QString(), QStringLiteral("   "),
                              QStringLiteral("\u00A012\u00A0"), QStringLiteral("1,5"), QStringLiteral("6,718"),
                              QStringLiteral(".5"), QStringLiteral("5."), QStringLiteral("inf"), QStringLiteral("nan"),
                              QStringLiteral("\t8\r"), QStringLiteral("été"), QStringLiteral("0x10"),
                              QString(70, QLatin1Char('1')), QStringLiteral("1.0000000000000000000000001")};
    // A fixed seed makes every run the same, so a failing round can be repeated. The engine's raw
    // output is taken with % since the standard fixes it, while the distributions may differ
    // between libraries.
    std::mt19937 gen(99);
    for (int round = 0; round < 60; ++round) {
        Table t{{"Item", "A", "B"}, {}};
        // Two tables large enough to be filled on several threads, one of
        // them a pie's.
        const int rows = round == 1 || round == 3 ? 140000 : 1 + static_cast<int>(gen() % 40);
        for (int r = 0; r < rows; ++r) {
            QStringList row;
            for (int f = 0; f < 3; ++f) row << pool[static_cast<int>(gen() % pool.size())];
            t.rows.push_back(row);
        }
        const state::RecordTable table = MakeTable(t);
        const bool pie = round % 3 == 0;
        // Every fourth round takes the labels from A, which is also a value column, so one field
        // is read both as text and as a number. Rounds divisible by twelve do so for a pie.
        const ColumnChoice columns{round % 4 == 0 ? QStringLiteral("A") : QStringLiteral("Item"),
                                   {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Missing")}};
        ChartModel chart;
        // The old size is 5 to 11 rows by 4 columns, while the fill needs `rows` by 3, so the grid
        // has to grow in some rounds and shrink in others. The label "old" must not survive in a
        // row the fill reaches.
        chart.SetRowCount(5 + round % 7);  // another table was there before
        chart.SetColumnCount(4);
        chart.Grid().SetRow(1);
        chart.SetRowLabel(QStringLiteral("old"));
        const FillEnd end = pie ? graph::FillPieChart(chart, table, columns) : graph::FillChart(chart, table, columns);

        // What the plain reading gives, row after row.
        FillEnd expectedEnd = FillEnd::Filled;
        const int labelField = columns.item == QStringLiteral("A") ? 1 : 0;
        // The last row the fill got to, counted from 0; -1 would mean none.
        int lastRow = -1;
        for (int r = 0; r < rows && expectedEnd == FillEnd::Filled; ++r) {
            for (int c = 0; c < 3; ++c) {
                double expected = std::nan("");
                if (c < 2) {
                    bool isText = false;
                    expected = PlainCellValue(table.Field(r, c + 1), isText);
                    // Only a pie ends here; for other types the same cell is just a null point.
                    // The break leaves the columns but not the row, so the label of the stopping
                    // row is still checked and the row still counts as reached.
                    if (isText && pie) {
                        expectedEnd = FillEnd::BadValue;
                        break;
                    }
                }
                const double got = chart.Grid().Value(r, c);
                ASSERT_TRUE(std::isnan(expected) ? std::isnan(got) : got == expected)
                    << round << " row " << r << " column " << c << ": " << table.Field(r, c + 1).toStdString();
            }
            ASSERT_EQ(chart.Grid().RowLabelAt(r), table.Field(r, labelField)) << round << " row " << r;
            lastRow = r;
        }
        EXPECT_EQ(end, expectedEnd) << round;
        // A pie that stopped early keeps the full number of rows; those it did not reach stay in
        // the grid.
        EXPECT_EQ(chart.RowCount(), rows);
        // The grid's current row counts from 1: a stop in the row with index 4 leaves it at 5, and
        // a complete fill leaves it at `rows`.
        EXPECT_EQ(chart.Grid().Row(), lastRow + 1) << round;
    }
}

// A file read as the CSV reader keeps it (most rows a byte per field, the
// rest field by field), of awkward cells over several pieces of the fill:
// the numbers and labels are those of the plain reading, whichever columns
// are chosen, and a label set later replaces the one the fill wrote.
TEST(ChartFillTest, AgreesWithThePlainReadingOnAFileRead) {
    // Quoted fields are mixed with plain ones: "1,5" must stay one field despite its comma, and
    // doubled quotes become single ones. The 300 nines are still a finite double but too long for
    // the plain reading's short path, and -0 tells whether the sign of a zero is kept.
    const std::vector<QByteArray> pool = {
        "79654.30", "9997.49", "-12.5", "+7", " 4.5 ", "-3e2", "1e999", "abc", "", "   ", "\"7.25\"", "\"1,5\"",
        "123456789012345678", "0.1234567890123", "1234567.89", "-0", ".5", "5.", "1..2", "-", "été", "\u2212" "4",
        "Label longer than sixteen bytes", "x", QByteArray(300, '9'), "\"quoted \"\"label\"\"\"", "nan", "0x10"};
    std::mt19937 gen(7);
    QByteArray csv = "Item,A,B,C\n";
    const int rows = 50000;
    for (int r = 0; r < rows; ++r) {
        // Rows 5, 1002, 1999 and so on, 51 of the 50000, have an item and nothing after it.
        if (r % 997 == 5) {
            csv += "short line";  // now and then a line of one field
        } else {
            for (int f = 0; f < 4; ++f) {
                if (f > 0) csv += ',';
                csv += pool[gen() % pool.size()];
            }
        }
        csv += r + 1 < rows ? "\n" : "";  // the last line ends with the file
    }
    const state::RecordTable table = import::ReadCsvBytes(csv, QStringLiteral(",")).table;
    // Each line written holds a comma or some text, so none is blank and none may be dropped; the
    // header line is not a record.
    ASSERT_EQ(table.RowCount(), rows);
    // The second choice turns everything round: labels from the last column, values against the
    // order of the file, an unknown name between two real ones, and the item column read as
    // numbers.
    const std::vector<ColumnChoice> choices = {{QStringLiteral("Item"), {QStringLiteral("A"), QStringLiteral("B")}},
                                               {QStringLiteral("C"),
                                                {QStringLiteral("B"), QStringLiteral("Missing"), QStringLiteral("Item")}}};
    for (const ColumnChoice& columns : choices) {
        ChartModel chart;
        chart.SetChartType(platform::chart::kLine2D);
        ASSERT_EQ(graph::FillChart(chart, table, columns), FillEnd::Filled);
        ASSERT_EQ(chart.RowCount(), rows);
        const int labelField = graph::ColumnPosition(table, columns.item) - 1;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < static_cast<int>(columns.values.size()); ++c) {
                // ColumnPosition counts from 1 and fields from 0, so an unknown name comes out as
                // -1; it must not reach table.Field and is expected to be null.
                const int field = graph::ColumnPosition(table, columns.values[c]) - 1;
                bool isText = false;
                const double expected = field < 0 ? std::nan("") : PlainCellValue(table.Field(r, field), isText);
                const double got = chart.Grid().Value(r, c);
                // Compared bit for bit, because == takes -0 and 0 for equal. Nulls are tested
                // apart, since a NaN can have many bit patterns.
                ASSERT_TRUE(std::isnan(expected) ? std::isnan(got) : std::memcmp(&got, &expected, sizeof got) == 0)
                    << "row " << r << " column " << c << ": " << table.Field(r, field).toStdString();
            }
            ASSERT_EQ(chart.Grid().RowLabelAt(r), table.Field(r, labelField)) << "row " << r;
        }
        // Labels written by the fill stay the grid's own: longer and shorter
        // ones replace them without touching their neighbours.
        chart.Grid().SetRowLabelAt(0, "a label longer than any the file had");
        chart.Grid().SetRowLabelAt(rows - 1, "z");
        EXPECT_EQ(chart.Grid().RowLabelAt(0), QStringLiteral("a label longer than any the file had"));
        EXPECT_EQ(chart.Grid().RowLabelAt(rows - 1), QStringLiteral("z"));
        EXPECT_EQ(chart.Grid().RowLabelAt(1), table.Field(1, labelField));
        EXPECT_EQ(chart.Grid().RowLabelAt(rows - 2), table.Field(rows - 2, labelField));
    }
}

// A table over several huge pages of each column, so that the fill writes
// some rows while the memory of later ones is still being made: every cell
// and label is the table's. A pie's fill stops at the one cell that is no
// number, far into the table: the rows before it are the table's, the rest
// null and unlabelled, however the rows were shared out.
TEST(ChartFillTest, AFillOverManyHugePagesWritesEveryCellAndLabel) {
    // At 8 bytes a double, a column takes 4,800,008 bytes; two huge pages of 2 MiB hold 4,194,304.
    const int rows = 600001;  // over two huge pages of each column and a piece more
    // Past the first 2 MiB of a column, as 300007 * 8 is 2,400,056. 300007 % 7 is 1, so A is
    // filled in this row and only B is at fault.
    const int textRow = 300007;
    QByteArray csv = "Item,A,B\n";
    // The longest line, 1800000,600001,600000.5 with its line end, is 24 bytes, so the buffer need
    // not grow while the rows are appended.
    csv.reserve(rows * 24);
    char line[64];
    for (int r = 0; r < rows; ++r) {
        // Row 1 reads 3,2,1.5 and row 7 reads 21,,7.5: the item is r * 3, A is r + 1 and empty in
        // every seventh row, B is r and a half. Each cell can thus be worked out from its row
        // number, and a value written to the wrong row shows.
        const int n = r == textRow   ? std::snprintf(line, sizeof line, "%d,%d,x\n", r * 3, r + 1)
                      : r % 7 != 0 ? std::snprintf(line, sizeof line, "%d,%d,%d.5\n", r * 3, r + 1, r)
                                   : std::snprintf(line, sizeof line, "%d,,%d.5\n", r * 3, r);
        csv.append(line, n);
    }
    const state::RecordTable table = import::ReadCsvBytes(csv, QStringLiteral(",")).table;
    ASSERT_EQ(table.RowCount(), rows);
    for (const bool pie : {false, true}) {
        SCOPED_TRACE(pie ? "pie" : "line");
        ChartModel chart;
        chart.SetChartType(platform::chart::kLine2D);
        const ColumnChoice columns{QStringLiteral("Item"), {QStringLiteral("A"), QStringLiteral("B")}};
        ASSERT_EQ(pie ? graph::FillPieChart(chart, table, columns) : graph::FillChart(chart, table, columns),
                  pie ? FillEnd::BadValue : FillEnd::Filled);
        ASSERT_EQ(chart.RowCount(), rows);
        // The row counts from 1, so the pie stands at 300008, the row that holds the x.
        EXPECT_EQ(chart.Grid().Row(), pie ? textRow + 1 : rows);
        for (int r = 0; r < rows; ++r) {
            // Rows behind the x, which may already have been filled by another thread when the
            // stop is found; they must be null and unlabelled all the same.
            const bool stopped = pie && r > textRow;
            const double a = chart.Grid().Value(r, 0);
            if (r % 7 == 0 || stopped) {
                ASSERT_TRUE(std::isnan(a)) << "row " << r;
            } else {
                ASSERT_EQ(a, r + 1) << "row " << r;
            }
            // The x is a null point in both runs. The line chart carries on after it, and the pie
            // keeps A of the same row, which the check above expects to be 300008.
            if (r == textRow || stopped) {
                ASSERT_TRUE(std::isnan(chart.Grid().Value(r, 1))) << "row " << r;
            } else {
                ASSERT_EQ(chart.Grid().Value(r, 1), r + 0.5) << "row " << r;
            }
            // Labels (a string each to compare) at the ends of every piece of
            // rows the fill shares out, and between.
            if (r % 61 == 0 || r % 16384 <= 1 || r % 16384 == 16383 || r == rows - 1 || std::abs(r - textRow) <= 1) {
                // The stopping row keeps its label, 900021, while the row after it has none. In
                // the line chart every label checked is three times its row number.
                ASSERT_EQ(chart.Grid().RowLabelAt(r), stopped ? QString() : QString::number(r * 3)) << "row " << r;
            }
        }
    }
}
