// Reopening a saved project: the program started with a template on its
// command line re-imports the data and stands where the user stood after
// Plot, or tells why it cannot and shows the start screen again.
#include "ListEntries.h"
#include "graph/BoxNumbers.h"
#include "graph/GraphGlobals.h"
#include "graph/TemplateApplier.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "import/ImportGlobals.h"
#include "import/frmImportShow.h"
#include "import/odbc/PostgresStandIn.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ValueTicks.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "shell/TemplateFile.h"
#include "shell/frmOptionsNew.h"
#include "shell/frmProgress.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "state/PageSetup.h"
#include "state/Settings.h"
#include "support/DesignerAccess.h"
#include "support/ProgramSandbox.h"
#include "support/TemplateText.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using platform::IsLoaded;
using platform::Load;
using testing_support::PlottedLines;
using testing_support::TemplateText;
using testing_support::TestData;
namespace pc = platform::chart;

namespace {

// "C10", "C9", ... "C0" cut to `count`: value columns in an order of their own.
QStringList ValueColumns(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) names << QStringLiteral("C%1").arg(10 - i);
    return names;
}

}  // namespace

class TemplateApplierTest : public testing_support::ProgramSandbox {
protected:
    // A new run of the program with the template on its command line.
    void Reopen(const QString& templatePath) {
        platform::FormRegistry::Instance().DiscardAll();
        Settle();
        dialogs.messages.clear();
        shell::StartProgram(templatePath);
        Settle();
    }
    QString WriteProject(const QString& name, const QStringList& lines) { return WriteFile(name, TemplateText(lines)); }
    // Month and eleven value columns C0 .. C10, three records.
    QString WriteMonthsCsv() {
        QByteArray text = "Month";
        for (int c = 0; c <= 10; ++c) text += ",C" + QByteArray::number(c);
        text += "\r\n";
        for (const char* month : {"Jan", "Feb", "Mar"}) {
            text += month;
            for (int c = 0; c <= 10; ++c) text += "," + QByteArray::number(c * 10 + int(text.size() % 7));
            text += "\r\n";
        }
        return WriteFile("months.csv", text);
    }
    QStringList CsvSource(const QString& csv, const QString& delimiter = QStringLiteral(",")) {
        return {"Filename:" + csv, "Provider:CSV", "Delimiter:" + delimiter};
    }

    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static graph::frmGraph& Designer() { return Load<graph::frmGraph>(false); }
    static graph::frmAcceptData& Chooser() { return Load<graph::frmAcceptData>(false); }
    static pc::ChartModel& Chart() { return DesignerUi(Designer()).MSChart1->Chart(); }
    static const state::RecordListModel& Records() { return state::ImportedTable(); }

    // Where Plot leaves the user: the designer maximised in the shown main
    // window, the chooser hidden with Plot enabled, nothing else up.
    void ExpectDesignerAsAfterPlot() {
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        ASSERT_TRUE(IsLoaded<graph::frmGraph>());
        EXPECT_TRUE(Designer().isVisible());
        EXPECT_EQ(Designer().WindowState(), platform::vbMaximized);
        EXPECT_TRUE(Load<shell::MDImain>(false).isVisible());
        EXPECT_TRUE(state::gStepGraph);
        EXPECT_FALSE(Chooser().isVisible());
        EXPECT_TRUE(Chooser().cmdPlot->isEnabled());
        EXPECT_FALSE(IsLoaded<shell::frmProgress>());
        EXPECT_FALSE(IsLoaded<import::frmImportShow>() && Load<import::frmImportShow>(false).isVisible());
        EXPECT_FALSE(IsLoaded<shell::frmOptionsNew>() && Load<shell::frmOptionsNew>(false).isVisible());
    }

    // What every reopening that cannot finish leaves: the start screen, the
    // main window hidden, no project window, an empty store.
    void ExpectStartScreenBack() {
        ASSERT_TRUE(IsLoaded<shell::frmOptionsNew>());
        EXPECT_TRUE(Load<shell::frmOptionsNew>(false).isVisible());
        EXPECT_FALSE(Load<shell::MDImain>(false).isVisible());
        EXPECT_TRUE(state::gStepStart);
        for (const char* window : {"frmGraph", "frmAcceptData", "frmImportShow", "frmProgress"})
            EXPECT_EQ(platform::FormRegistry::Instance().Find(QString::fromLatin1(window)), nullptr) << window;
        EXPECT_EQ(state::Store().PairCount(), 0);
        EXPECT_TRUE(state::Store().lstImport.isEmpty());
        // The designer went without its quit question.
        EXPECT_FALSE(dialogs.MessageLog().contains(QStringLiteral("Do you want to Quit / Quit")));
    }
};

// The graph type, the value columns, the chart size and the page come back
// as they were stored; Value1 and Value10 are different columns.
TEST_F(TemplateApplierTest, CsvProjectReopensInTheDesigner) {
    const QString csv = WriteMonthsCsv();
    struct Case {
        const char* name;
        int type;
        int values;
        // The page as StoreCanvasSettings wrote it: the boxes at OK.
        const char *canvasHeight, *canvasWidth, *orientation, *sizeOption;
        const char *boxHeight, *boxWidth;  // the page boxes OK hands to the canvas
        double portraitHeight, portraitWidth;  // the page globals keep the portrait values
    };
    const Case cases[] = {
        {"2D bars, custom portrait page", pc::kBar2D, 1, "10", "7.5", "0", "4", "10", "7.5", 10, 7.5},
        {"2D lines, eleven columns, custom landscape page", pc::kLine2D, 11, "7.5", "10", "1", "4", "7.5", "10", 10,
         7.5},
        // A named paper comes back at its own size, also from a project
        // that stored it in whole inches.
        {"2D pie, eleven columns, A3 portrait, stored whole", pc::kPie2D, 11, "17", "12", "0", "1", "16.54", "11.69",
         16.54, 11.69},
        {"3D area, two columns, A4 landscape, stored whole", pc::kArea3D, 2, "8", "12", "1", "0", "8.24", "11.69",
         11.69, 8.24},
        {"3D area, two columns, A4 landscape", pc::kArea3D, 2, "8.24", "11.69", "1", "0", "8.24", "11.69", 11.69,
         8.24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList values = ValueColumns(c.values);
        Reopen(WriteProject("months.ztv", CsvSource(csv) + PlottedLines("Month", values, c.type) +
                                              QStringList{QStringLiteral("CanvasHeight:") + c.canvasHeight,
                                                          QStringLiteral("CanvasWidth:") + c.canvasWidth,
                                                          QStringLiteral("CanvasOri:") + c.orientation,
                                                          QStringLiteral("SizeOpt:") + c.sizeOption}));
        ExpectDesignerAsAfterPlot();
        graph::frmGraph& d = Designer();
        EXPECT_EQ(Entries(*Chooser().lstItemLabel), QStringList{"Month"});
        EXPECT_EQ(Entries(*Chooser().lstValues), values);

        // The chart: the type, one column per value column in list order,
        // one row per record; a pie keeps its series in rows.
        EXPECT_EQ(Chart().ChartType(), c.type);
        ASSERT_EQ(Chart().ColumnCount(), c.values);
        EXPECT_EQ(Chart().RowCount(), 3);
        EXPECT_EQ(Chart().Grid().ColumnLabelAt(c.values - 1), values.last());
        EXPECT_EQ(Chart().Grid().RowLabelAt(2), QStringLiteral("Mar"));
        const bool pie = c.type == pc::kPie2D;
        EXPECT_EQ(Chart().Plot().DataSeriesInRow(), pie);
        EXPECT_EQ(graph::gIsPie, pie);
        EXPECT_EQ(DesignerState(d).isPie, pie);
        EXPECT_EQ(graph::gIs3D, pc::IsThreeD(c.type));
        EXPECT_EQ(DesignerUi(d).picRotate->isEnabled(), pc::IsThreeD(c.type));
        // The limit boxes show the filled chart's scale, as after Plot.
        EXPECT_EQ(graph::BoxNumber(DesignerUi(d).txtMaxLim->text()), Chart().Plot().Axis(pc::kAxisY).ValueScale().Maximum());

        // The shown designer writes the chart size with two decimals.
        EXPECT_EQ(DesignerUi(d).txtWidth->text(), QStringLiteral("6.50"));
        EXPECT_EQ(DesignerUi(d).txtHeight->text(), QStringLiteral("4.25"));
        EXPECT_EQ(DesignerUi(d).MSChart1->Width(), 6.5 * 1440);
        EXPECT_EQ(DesignerUi(d).MSChart1->Height(), 4.25 * 1440);

        EXPECT_EQ(DesignerUi(d).cmbOri->ListIndex(), QString(c.orientation).toInt());
        EXPECT_EQ(DesignerUi(d).cmbSizeOpts->ListIndex(), QString(c.sizeOption).toInt());
        EXPECT_EQ(state::Page().Setup().sizeOption, QString(c.sizeOption).toInt());
        EXPECT_EQ(DesignerUi(d).txtCHeight->text(), QString::fromLatin1(c.boxHeight));
        EXPECT_EQ(DesignerUi(d).txtCWidth->text(), QString::fromLatin1(c.boxWidth));
        EXPECT_EQ(state::Page().Setup().heightInches, c.portraitHeight);
        EXPECT_EQ(state::Page().Setup().widthInches, c.portraitWidth);
        EXPECT_EQ(state::Page().Setup().orientation, QString(c.orientation).toInt());
        EXPECT_EQ(state::Page().Setup().paperOrientation, QString(c.orientation) == "1" ? QStringLiteral("2") : QStringLiteral("1"));

        // The store: the template's pairs, then what the designer writes.
        EXPECT_EQ(state::Store().lstRef.mid(0, 3), (QStringList{"Filename", "Provider", "Delimiter"}));
        EXPECT_EQ(state::GetTemplateValue("Value1"), c.values > 1 ? values[1] : QString());
    }
}

// The settings the designer's own controls keep come back on the chart and
// on the controls; colours show in their boxes. A value holding "BarCol" is
// no series colour line.
TEST_F(TemplateApplierTest, StoredSettingsComeBackOnTheDesigner) {
    const QString csv = WriteMonthsCsv();
    Reopen(WriteProject("styled.ztv",
                        CsvSource(csv) + PlottedLines("Month", ValueColumns(3), pc::kBar3D) +
                            QStringList{"GraphMode:True", "XGrid:1", "YGrid:0", "ZGrid:1", "Y2Axis:True",
                                        "DataBar:True", "LBorderOn:True", "LegendBorder:2", "GBorderOn:False",
                                        "GraphBorder:0", "GBCol:255", "LBCol:16777215", "XGCol:65280",
                                        "ValCol:16711680", "BarCol1:1,255", "BarCol2:2,65280", "Elevation:20",
                                        "Rotation:35.5", "XTitle:Months", "YTitle:BarCol9", "MinLimit:0",
                                        "MaxLimit:120", "MinDiv:2", "MaxDiv:4", "FontX:Verdana", "FontSizeX:12",
                                        "StyleX:1"}));
    ExpectDesignerAsAfterPlot();
    graph::frmGraph& d = Designer();
    EXPECT_TRUE(DesignerUi(d).optColRow->Value());
    EXPECT_TRUE(Chart().Plot().DataSeriesInRow());
    EXPECT_EQ(DesignerState(d).graphModeText, QStringLiteral("True"));
    // No Legend line: no legend, and the option says so for OK to store.
    EXPECT_FALSE(Chart().ShowLegend());
    EXPECT_TRUE(DesignerUi(d).optLegendOff->Value());

    EXPECT_EQ(DesignerUi(d).chkXgrid->Value(), 1);
    EXPECT_EQ(DesignerUi(d).chkYgrid->Value(), 0);
    EXPECT_EQ(DesignerUi(d).chkZGrid->Value(), 1);
    EXPECT_EQ(DesignerUi(d).chkYaxis->Value(), 1);
    EXPECT_TRUE(Chart().Plot().Axis(pc::kAxisX).Grid().MajorPen().Drawn());
    EXPECT_FALSE(Chart().Plot().Axis(pc::kAxisY).Grid().MajorPen().Drawn());
    EXPECT_TRUE(Chart().Plot().Axis(pc::kAxisZ).Grid().MajorPen().Drawn());
    EXPECT_FALSE(Chart().Plot().Axis(pc::kAxisY2).Scale().Hide());

    EXPECT_EQ(DesignerUi(d).chkData->Value(), 1);
    EXPECT_EQ(Chart().Plot().SeriesCollection().Item(1).DataPoints(pc::kAllPoints).DataPointLabel().LocationType(),
              pc::kLabelAbove);

    EXPECT_EQ(DesignerUi(d).optLB->Value(), 1);
    EXPECT_EQ(DesignerUi(d).cmbLBorder->ListIndex(), 2);
    EXPECT_TRUE(DesignerUi(d).cmbLBorder->isEnabled());
    EXPECT_EQ(DesignerUi(d).optGB->Value(), 0);
    EXPECT_EQ(DesignerUi(d).cmbGBorder->ListIndex(), 0);
    EXPECT_FALSE(DesignerUi(d).cmbGBorder->isEnabled());

    EXPECT_EQ(Chart().Plot().Backdrop().Fill().Style(), pc::kFillBrush);
    EXPECT_EQ(Chart().Legend().Backdrop().Fill().Style(), pc::kFillBrush);
    EXPECT_EQ(DesignerUi(d).txtGBCol->text(), QStringLiteral("FF"));
    EXPECT_EQ(DesignerUi(d).txtLBCol->text(), QStringLiteral("FFFFFF"));
    EXPECT_EQ(DesignerUi(d).txtXGCol->text(), QStringLiteral("FF00"));
    EXPECT_EQ(DesignerUi(d).txtValCol->text(), QStringLiteral("FF0000"));
    EXPECT_FLOAT_EQ(Chart().Plot().View3D().Elevation(), 20);
    EXPECT_FLOAT_EQ(Chart().Plot().View3D().Rotation(), 35.5);
    EXPECT_TRUE(DesignerUi(d).picRotate->isEnabled());
}

// Titles under either spelling of their keys, a border ticked before any
// style was chosen, and limits beyond the 16-bit range: the last of each
// appended limit is the one in force.
TEST_F(TemplateApplierTest, TitlesBordersAndLimitsComeBackFromEitherSpelling) {
    QByteArray text = "Region,Sales\r\n";
    for (int i = 1; i <= 4; ++i) text += "R" + QByteArray::number(i) + "," + QByteArray::number(i * 30000) + "\r\n";
    const QString csv = WriteFile("large.csv", text);
    const QStringList source = CsvSource(csv) + PlottedLines("Region", {"Sales"}, pc::kBar2D);
    Reopen(WriteProject("limits.ztv", source + QStringList{"Xtitle:Regions", "Ytitle:Sales", "XTitle:Old",
                                                           "GBorderOn:True", "GraphBorder:-1", "MinLimit:0",
                                                           "MaxLimit:100", "MinDiv:1", "MaxDiv:2", "MinLimit:0",
                                                           "MaxLimit:150000", "MinDiv:1", "MaxDiv:5"}));
    ExpectDesignerAsAfterPlot();
    graph::frmGraph& d = Designer();
    EXPECT_EQ(Chart().Plot().Axis(pc::kAxisX).Title().Text(), QStringLiteral("Regions"));
    EXPECT_EQ(Chart().Plot().Axis(pc::kAxisY).Title().Text(), QStringLiteral("Sales"));
    EXPECT_EQ(DesignerUi(d).optGB->Value(), 1);
    EXPECT_EQ(DesignerUi(d).cmbGBorder->ListIndex(), -1);
    EXPECT_EQ(d.Styling().graphBorder.on, true);
    const pc::AxisValueScale& scale = Chart().Plot().Axis(pc::kAxisY).ValueScale();
    EXPECT_FALSE(scale.Auto());
    EXPECT_EQ(scale.Maximum(), 150000);
    const pc::ValueTicks ticks = pc::MakeValueTicks(scale.Limits());
    EXPECT_EQ(ticks.texts.front(), QStringLiteral("0"));
    EXPECT_EQ(ticks.texts.back(), QStringLiteral("150,000"));  // the chart groups its tick labels

    Reopen(WriteProject("older.ztv", source + QStringList{"XTitle:Regions", "YTitle:Sales", "MinLimit:2.5",
                                                          "MaxLimit:40000.5", "MinDiv:1", "MaxDiv:4"}));
    ExpectDesignerAsAfterPlot();
    EXPECT_EQ(Chart().Plot().Axis(pc::kAxisX).Title().Text(), QStringLiteral("Regions"));
    EXPECT_EQ(Chart().Plot().Axis(pc::kAxisY).Title().Text(), QStringLiteral("Sales"));
    EXPECT_EQ(Chart().Plot().Axis(pc::kAxisY).ValueScale().Minimum(), 2);
    EXPECT_EQ(Chart().Plot().Axis(pc::kAxisY).ValueScale().Maximum(), 40000);
}

// An older project may keep limits the chart cannot draw (Set refuses them
// now): reopened, the chart draws with its own scale, as the same project
// without limits does, the limit boxes show that scale, and the project
// forgets the limits, so that it is saved as it is drawn.
TEST_F(TemplateApplierTest, StoredLimitsTheChartCannotDrawGiveWayToItsOwnScale) {
    const QStringList project = CsvSource(WriteMonthsCsv()) + PlottedLines("Month", ValueColumns(3), pc::kBar2D);
    Reopen(WriteProject("plain.ztv", project));
    ExpectDesignerAsAfterPlot();
    const QImage ownScale = DesignerUi(Designer()).MSChart1->RenderImage();
    const pc::ScaleLimits automatic = Chart().Plot().Axis(pc::kAxisY).ValueScale().Limits();

    const struct {
        const char* name;
        QStringList limits;
    } cases[] = {
        {"309 digits", {"MinLimit:0", "MaxLimit:1" + QString(308, QLatin1Char('0')), "MinDiv:1", "MaxDiv:2"}},
        {"1e308", {"MinLimit:0", "MaxLimit:1e308", "MinDiv:1", "MaxDiv:2"}},
        {"a sliver", {"MinLimit:0", "MaxLimit:1000000000000", "MinDiv:1", "MaxDiv:2"}},
        {"far below", {"MinLimit:-1e300", "MaxLimit:100", "MinDiv:1", "MaxDiv:2"}},
        {"minimum over maximum", {"MinLimit:50", "MaxLimit:10", "MinDiv:1", "MaxDiv:2"}},
        {"no divisions", {"MinLimit:0", "MaxLimit:500", "MinDiv:0", "MaxDiv:2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen(WriteProject("huge.ztv", project + c.limits));
        ExpectDesignerAsAfterPlot();
        graph::frmGraph& d = Designer();
        const pc::AxisValueScale& scale = Chart().Plot().Axis(pc::kAxisY).ValueScale();
        EXPECT_TRUE(scale.Auto());
        EXPECT_EQ(DesignerUi(d).MSChart1->RenderImage(), ownScale);
        EXPECT_EQ((QStringList{DesignerUi(d).txtMinLim->text(), DesignerUi(d).txtMaxLim->text(),
                               DesignerUi(d).txtMinDiv->text(), DesignerUi(d).txtMaxDiv->text()}),
                  (QStringList{graph::BoxText(automatic.minimum), graph::BoxText(automatic.maximum),
                               QString::number(automatic.minorDivision), QString::number(automatic.majorDivision)}));
        EXPECT_FALSE(d.Styling().limits.has_value());
        for (const char* key : {"MinLimit", "MaxLimit", "MinDiv", "MaxDiv"})
            EXPECT_FALSE(state::Store().lstRef.contains(QString::fromLatin1(key))) << key;
    }

    // Drawable limits stay as stored.
    Reopen(WriteProject("fine.ztv", project + QStringList{"MinLimit:0", "MaxLimit:500", "MinDiv:2", "MaxDiv:4"}));
    EXPECT_EQ(Chart().Plot().Axis(pc::kAxisY).ValueScale().Maximum(), 500);
    EXPECT_NE(DesignerUi(Designer()).MSChart1->RenderImage(), ownScale);
}

// A reopened project's store holds the template's pairs, then what the
// designer's controls record as they take the stored settings, pair for pair
// and in the same places: the project saved again is the file it was, in
// this program's form (its graph border's style marked as the plot's frame).
TEST_F(TemplateApplierTest, AReopenedProjectsStoreIsTheTemplatesAndWhatTheDesignerRecords) {
    QByteArray text = "Month,A,B,C\r\n";
    for (const char* month : {"Jan", "Feb", "Mar", "Apr"}) text += QByteArray(month) + ",3,7,11\r\n";
    const QStringList source = CsvSource(WriteFile("abc.csv", text));
    struct Case {
        const char* name;
        QStringList lines;
        QStringList store;  // after the source's three pairs
    };
    const Case cases[] = {
        {"every setting on bars",
         {"Item:Month", "ColCount:3", "Value0:A", "Value1:B", "Value2:C", "GraphType:1", "PageWidth:6.5",
          "PageHeight:4.25", "GraphMode:True", "FontX:DejaVu Serif", "FontSizeX:12", "StyleX:1", "TitleStyleZ:2",
          "ValsFontSize:16", "ValsStyle:3", "LegendStyle:1", "Legend:False", "XGrid:1", "YGrid:0", "Y2Grid:1",
          "Y2Axis:True", "DataBar:True", "LBorderOn:True", "LegendBorder:2", "GBorderOn:True", "GraphBorder:4",
          "GBCol:255", "BarCol1:1,255", "BarCol1:1,16711680", "Xtitle:Months", "MinLimit:0", "MaxLimit:20",
          "MinDiv:2", "MaxDiv:4", "GBRCol:12", "ValCol:16711680", "Elevation:20", "Rotation:35.5"},
         {"Item:Month", "ColCount:3", "Value0:A", "Value1:B", "Value2:C", "GraphType:1", "FontX:DejaVu Serif",
          "FontSizeX:12", "StyleX:1", "TitleStyleZ:2", "ValsFontSize:16", "ValsStyle:3", "LegendStyle:1",
          "GBCol:255", "BarCol1:1,255", "BarCol1:1,16711680", "Xtitle:Months", "MinLimit:0", "MaxLimit:20",
          "MinDiv:2", "MaxDiv:4", "GBRCol:12", "ValCol:16711680", "Elevation:20", "Rotation:35.5",
          "GraphMode:True", "StyleTitleZ:2", "ValsStyle:3", "Legend:False", "XGrid:1", "YGrid:0", "Y2Grid:1",
          "Y2Axis:True", "DataBar:True", "LegendBorder:2", "LBorderOn:True", "GBorderFrame:True", "GraphBorder:4",
          "GBorderOn:True", "MinLimit:0", "MaxLimit:20", "MinDiv:2", "MaxDiv:4"}},
        {"a pie's labels, rows off",
         {"Item:Month", "ColCount:1", "Value0:A", "GraphType:14", "PageWidth:6.5", "PageHeight:4.25",
          "DataPie:False", "DataBar:True", "LBorderOn:False", "LegendBorder:3", "GBorderOn:False", "GraphBorder:0",
          "Legend:True", "GraphMode:False", "ValsStyle:1"},
         {"Item:Month", "ColCount:1", "Value0:A", "GraphType:14", "DataBar:True", "ValsStyle:1", "GraphMode:False",
          "ValsStyle:1", "Legend:True", "DataPie:True", "LegendBorder:0", "LBorderOn:False", "GBorderFrame:True",
          "GraphBorder:0", "GBorderOn:False"}},
        {"a border ticked before any style",
         {"Item:Month", "ColCount:2", "Value0:A", "Value1:B", "GraphType:14", "PageWidth:6.5", "PageHeight:4.25",
          "DataPie:True", "GBorderOn:True", "GraphBorder:-1", "XTitle:old", "Legend:True"},
         {"Item:Month", "ColCount:2", "Value0:A", "Value1:B", "GraphType:14", "XTitle:old", "GraphMode:False",
          "Legend:True", "DataPie:True", "GBorderFrame:True", "GraphBorder:-1", "GBorderOn:True"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen(WriteProject("abc.ztv", source + c.lines));
        ExpectDesignerAsAfterPlot();
        const state::SettingsStore& store = state::Store();
        QStringList pairs;
        for (int i = 3; i < store.PairCount(); ++i) pairs << store.lstRef[i] + QLatin1Char(':') + store.lstVars[i];
        EXPECT_EQ(pairs, c.store);
    }
}

// A reopened project shows its styling whole: the values' font on the
// labels "Show Data" puts on, and the title and limit boxes as the chart
// has them.
TEST_F(TemplateApplierTest, AReopenedProjectsLabelsAndBoxesMatchItsChart) {
    Reopen(WriteProject("styled.ztv", CsvSource(WriteMonthsCsv()) + PlottedLines("Month", ValueColumns(3), pc::kBar2D) +
                                          QStringList{"ValsFont:DejaVu Serif", "ValsFontSize:16", "ValsStyle:3",
                                                      "DataBar:True", "Xtitle:Months", "Ytitle:Units", "MinLimit:0",
                                                      "MaxLimit:500", "MinDiv:2", "MaxDiv:4"}));
    ExpectDesignerAsAfterPlot();
    graph::frmGraph& d = Designer();
    for (int series = 1; series <= Chart().SeriesCount(); ++series) {
        const pc::PointLabel& label =
            Chart().Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel();
        EXPECT_EQ(label.LocationType(), pc::kLabelAbove);
        EXPECT_EQ(label.Font().Name(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(label.Font().Size(), 16.0f);
        EXPECT_EQ(label.Font().Style(), 3);
    }
    EXPECT_EQ(DesignerUi(d).txtXTitle->text(), QStringLiteral("Months"));
    EXPECT_EQ(DesignerUi(d).txtYTitle->text(), QStringLiteral("Units"));
    const pc::AxisValueScale& scale = Chart().Plot().Axis(pc::kAxisY).ValueScale();
    EXPECT_EQ(scale.Maximum(), 500);
    EXPECT_EQ((QStringList{DesignerUi(d).txtMinLim->text(), DesignerUi(d).txtMaxLim->text(), DesignerUi(d).txtMinDiv->text(), DesignerUi(d).txtMaxDiv->text()}),
              (QStringList{"0", "500", "2", "4"}));
    EXPECT_EQ(d.Styling().limits, (graph::ChartLimits{0, 500, 2, 4}));
}

TEST_F(TemplateApplierTest, CsvWhoseDelimiterNoLongerMatchesStopsAfterTheReadersMessage) {
    const QString csv = WriteFile("semicolons.csv", "Month;Sales\r\nJan;4\r\n");
    Reopen(WriteProject("p.ztv", CsvSource(csv) + PlottedLines("Month", {"Sales"}, pc::kBar2D)));
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Invalid Delimeter, Can't Import / Import Error!"});
    ExpectStartScreenBack();
}

// A template the applier cannot take ends with one clear message and the
// start screen, whatever the source: nothing crashes, nothing stays hidden.
TEST_F(TemplateApplierTest, ValuesThatDoNotConvertEndAtTheStartScreen) {
    const QString csv = WriteMonthsCsv();
    const QString mdb = TestData("jackcess_testV1997.mdb");
    const QStringList access{"Filename:" + mdb, "IsPassword:False", "SQL:select A, E from Table1"};
    const QStringList plotted = PlottedLines("Month", {"C1"}, pc::kBar2D);
    struct Case {
        const char* name;
        QStringList lines;
        QString message;
    };
    const Case cases[] = {
        {"ColCount that is no number", CsvSource(csv) + QStringList{"Item:Month", "ColCount:abc"},
         "Invalid ColCount \"abc\" in the Project File, Can't Import"},
        {"no ColCount, Access source", access + QStringList{"Item:A", "GraphType:1"},
         "No ColCount in the Project File, Can't Import"},
        {"chart width that is no number", CsvSource(csv) + PlottedLines("Month", {"C1"}, 1, "wide"),
         "Invalid PageWidth \"wide\" in the Project File, Can't Import"},
        {"unknown graph type", CsvSource(csv) + PlottedLines("Month", {"C1"}, 99),
         "Invalid GraphType \"99\" in the Project File, Can't Import"},
        {"orientation past the list", CsvSource(csv) + plotted +
                                          QStringList{"CanvasHeight:10", "CanvasWidth:8", "CanvasOri:2", "SizeOpt:4"},
         "Invalid CanvasOri \"2\" in the Project File, Can't Import"},
        {"series colour without a comma", CsvSource(csv) + plotted + QStringList{"BarCol1:255"},
         "Invalid BarCol1 \"255\" in the Project File, Can't Import"},
        {"three of the four limits", CsvSource(csv) + plotted + QStringList{"MinLimit:0", "MaxLimit:9", "MinDiv:1"},
         "No MaxDiv in the Project File, Can't Import"},
        {"colour past 32 bits", CsvSource(csv) + plotted + QStringList{"XCol:4294967296"},
         "Invalid XCol \"4294967296\" in the Project File, Can't Import"},
        // Sizes past what the chart and the page take: no renderer may try them.
        {"chart 40000 inches high", CsvSource(csv) + PlottedLines("Month", {"C1"}, 1, "6.5", "40000"),
         "Invalid PageHeight \"40000\" in the Project File, Can't Import"},
        {"chart 22 inches wide", CsvSource(csv) + PlottedLines("Month", {"C1"}, 1, "22"),
         "Invalid PageWidth \"22\" in the Project File, Can't Import"},
        {"chart of no width", CsvSource(csv) + PlottedLines("Month", {"C1"}, 1, "0"),
         "Invalid PageWidth \"0\" in the Project File, Can't Import"},
        {"page 1e308 inches high", CsvSource(csv) + plotted +
                                       QStringList{"CanvasHeight:1e308", "CanvasWidth:8", "CanvasOri:0", "SizeOpt:4"},
         "Invalid CanvasHeight \"1e308\" in the Project File, Can't Import"},
        {"landscape page 24 inches wide", CsvSource(csv) + plotted +
                                              QStringList{"CanvasHeight:24", "CanvasWidth:10", "CanvasOri:1", "SizeOpt:4"},
         "Invalid CanvasHeight \"24\" in the Project File, Can't Import"},
        // A chart place that is no number, or off any page the designer makes.
        {"chart place that is no number", CsvSource(csv) + plotted + QStringList{"ChartLeft:left", "ChartTop:1"},
         "Invalid ChartLeft \"left\" in the Project File, Can't Import"},
        {"chart place 1e308 inches down", CsvSource(csv) + plotted + QStringList{"ChartLeft:1", "ChartTop:1e308"},
         "Invalid ChartTop \"1e308\" in the Project File, Can't Import"},
        // A stored column the data does not hold.
        {"value column not in the data", CsvSource(csv) + PlottedLines("Month", {"C1", "Nope"}, 1),
         "Column \"Nope\" (Value1) is not in the Data, Can't Import"},
        {"item column not in the data", CsvSource(csv) + PlottedLines("Day", {"C1"}, 1),
         "Column \"Day\" (Item) is not in the Data, Can't Import"},
        // A name of a megabyte is named as far as a message shows it.
        {"item column of a megabyte", CsvSource(csv) + PlottedLines(QString(1 << 20, u'x'), {"C1"}, 1),
         "Column \"" + QString(1000, u'x') + QChar(0x2026) + "\" (Item) is not in the Data, Can't Import"},
        {"colour of a megabyte", CsvSource(csv) + plotted + QStringList{"XCol:" + QString(1 << 20, u'7')},
         "Invalid XCol \"" + QString(1000, u'7') + QChar(0x2026) + "\" in the Project File, Can't Import"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen(WriteProject("bad.ztv", c.lines));
        EXPECT_EQ(dialogs.MessageLog(), QStringList{c.message + " / Import Error"});
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].style, platform::vbCritical);
        ExpectStartScreenBack();
    }
}

TEST_F(TemplateApplierTest, SizesJustUnderTheLimitsComeBack) {
    Reopen(WriteProject("large.ztv", CsvSource(WriteMonthsCsv()) +
                                         PlottedLines("Month", {"C1"}, pc::kBar2D, "21.99", "21.99") +
                                         QStringList{"CanvasHeight:26.99", "CanvasWidth:22.99", "CanvasOri:0", "SizeOpt:4"}));
    ExpectDesignerAsAfterPlot();
    EXPECT_EQ(DesignerUi(Designer()).txtWidth->text(), QStringLiteral("21.99"));
    EXPECT_EQ(DesignerUi(Designer()).txtCHeight->text(), QStringLiteral("26.99"));
    EXPECT_EQ(DesignerUi(Designer()).txtCWidth->text(), QStringLiteral("22.99"));
}

// A query typed on several lines, with line comments, is saved on one line
// and comes back as it was typed when the project is reopened.
TEST_F(TemplateApplierTest, MultiLineQueryMeansTheSameAfterSaveAndReopen) {
    const QStringList lines = QStringList{"Filename:" + TestData("jackcess_testV1997.mdb"), "IsPassword:False",
                                          "SQL:select A, E -- the smallest only\nfrom Table1\n"
                                          "where E = (select min(E) from Table1) -- one row"} +
                              PlottedLines("A", {"E"}, pc::kBar2D);
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(u':');
        state::AppendSetting(line.left(colon), line.mid(colon + 1));
    }
    const QString path = root.filePath(QStringLiteral("multi.ztv"));
    ASSERT_TRUE(shell::WriteTemplateFile(path));
    Reopen(path);
    ExpectDesignerAsAfterPlot();
    EXPECT_EQ(Records().RowCount(), 1);
}

// Access and Excel files come back through their importers, the stored
// password included; the tail that picks the importer is case-sensitive.
TEST_F(TemplateApplierTest, FileProjectsReopenWithTheirQuery) {
    struct Case {
        const char* name;
        QStringList source;
        QString item, value;
        int records;
    };
    const QString mdb = TestData("jackcess_testV1997.mdb");  // Table1: A Text, E Long, F Double; 2 rows
    const QString locked = TestData("mdb-reader_V2000_with-password.mdb");  // "password"; Table1: ID, Data; 3 rows
    const QString xls = TestData("poi_46670_ref_airline.xls");  // Sheet1: YEAR, Y, W, ...; 32 rows
    const Case cases[] = {
        {"Access", {"Filename:" + mdb, "IsPassword:False", "SQL:select A, E, F from Table1"}, "A", "F", 2},
        {"Access with its password",
         {"Filename:" + locked, "IsPassword:True", "Password:password", "SQL:select Data, ID from Table1"},
         "Data",
         "ID",
         3},
        {"Excel", {"Filename:" + xls}, "YEAR", "Y", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen(WriteProject("file.ztv", c.source + PlottedLines(c.item, {c.value}, pc::kLine2D)));
        ExpectDesignerAsAfterPlot();
        EXPECT_EQ(Records().RowCount(), c.records);
        EXPECT_EQ(Chart().RowCount(), c.records);
        EXPECT_EQ(Chart().ChartType(), pc::kLine2D);
        EXPECT_EQ(state::gDataFile, c.source[0].mid(9));
    }

    // "MDB" in capitals is not read again: the designer comes with no rows.
    const QString capitals = WriteFile("TEST.MDB", ReadFile(mdb));
    Reopen(WriteProject("caps.ztv",
                        QStringList{"Filename:" + capitals, "IsPassword:False", "SQL:select A from Table1"} +
                            PlottedLines("A", {"E"}, pc::kBar2D)));
    ExpectDesignerAsAfterPlot();
    EXPECT_EQ(Chart().RowCount(), 0);
    EXPECT_TRUE(state::gDataFile.isEmpty());
}

TEST_F(TemplateApplierTest, UnreadableFilesAndAChangedPasswordEndAtTheStartScreen) {
    const QString notMdb = WriteFile("broken.mdb", "not a database");
    const QString notXls = WriteFile("broken.xls", "not a workbook");
    const QString locked = TestData("mdb-reader_V2000_with-password.mdb");
    struct Case {
        const char* name;
        QStringList source;
        QString log;
        int icon;
    };
    const Case cases[] = {
        {"Access", {"Filename:" + notMdb, "IsPassword:False", "SQL:select * from T"},
         "Error occured Reading MDB File " + notMdb + " / Import Error", platform::vbInformation},
        {"Excel", {"Filename:" + notXls}, "Error occured Reading XLS File " + notXls + " / Import Error",
         platform::vbInformation},
        {"Access whose password changed",
         {"Filename:" + locked, "IsPassword:True", "Password:old", "SQL:select * from Table1"},
         "Wrong Password, Cant' Import! / Import Error", platform::vbCritical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen(WriteProject("file.ztv", c.source + PlottedLines("A", {"B"}, pc::kBar2D)));
        EXPECT_EQ(dialogs.MessageLog(), QStringList{c.log});
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_EQ(dialogs.messages[0].style, c.icon);
        ExpectStartScreenBack();
    }
}

// Server projects against the PostgreSQL stand-in (both providers routed
// to it): a stopped server, a changed password, and a reopening that works.
class ServerTemplateTest : public TemplateApplierTest {
protected:
    void TearDown() override {
        odbc_test::RestoreRoutes();
        TemplateApplierTest::TearDown();
    }
    static QStringList OracleSource(const QString& password) {
        return {"Provider:Oracle", "OraService:" + odbc_test::kDatabase, "OraUser:" + odbc_test::kUser,
                "OraPass:" + password, "SQL:select region, units from sales"};
    }
    static QStringList SqlServerSource(const QString& password) {
        return {"Provider:SQLServer", "Server:stand-in", "Catalog:" + odbc_test::kDatabase,
                "SQLUser:" + odbc_test::kUser, "SQLPass:" + password, "SQL:select region, units from sales"};
    }
};

TEST_F(ServerTemplateTest, StoppedServerShowsTheServiceErrorAndTheStartScreen) {
    odbc_test::RouteProvidersTo(odbc_test::ClosedLoopbackPort());
    const QStringList plotted = PlottedLines("region", {"units"}, pc::kBar2D);
    const std::pair<QStringList, QString> cases[] = {
        {OracleSource(odbc_test::kPassword), "Oracle Service Error! Can't Import"},
        {SqlServerSource(odbc_test::kPassword), "SQL Server Service Error! Can't Import"},
    };
    for (const auto& [source, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        Reopen(WriteProject("server.ztv", source + plotted));
        EXPECT_EQ(dialogs.MessageLog(), QStringList{message + " / Import Error"});
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_EQ(dialogs.messages[0].style, platform::vbCritical);
        ExpectStartScreenBack();
    }
}

// A failure no row of the handler names (here: no Oracle driver) is told
// with its own description, and the start screen comes back as well.
TEST_F(ServerTemplateTest, OtherFailuresAreToldByTheirDescription) {
    odbc_test::RestoreRoutes();
    Reopen(WriteProject("server.ztv", OracleSource(odbc_test::kPassword) + PlottedLines("region", {"units"}, 1)));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString text = dialogs.messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error occured Opening the Project, Can't Import\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Oracle"))) << text.toStdString();
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Import Error"));
    ExpectStartScreenBack();
}

// The data view's guard holds for a stored query too: a refused one reads
// nothing of the server, a reading one comes back with its rows.
TEST_F(ServerTemplateTest, HostileStoredQueriesLeaveTheServerAsItWas) {
    ZV_REQUIRE_STAND_IN(port);
    odbc_test::RouteProvidersTo(port);
    const QString before = odbc_test::ServerSnapshot();
    for (const odbc_test::HostileQuery& hostile : odbc_test::HostileQueries(true)) {
        SCOPED_TRACE(hostile.query);
        QStringList source = SqlServerSource(odbc_test::kPassword);
        source.last() = QStringLiteral("SQL:") + QString::fromLatin1(hostile.query);
        Reopen(WriteProject("server.ztv", source + PlottedLines("region", {"units"}, pc::kBar2D)));
        if (const QString refusal = odbc_test::RefusalOf(hostile); !refusal.isEmpty()) {
            EXPECT_EQ(dialogs.MessageLog(), QStringList{refusal + " / Import Error"});
            ExpectStartScreenBack();
        } else {
            ExpectDesignerAsAfterPlot();
            EXPECT_EQ(Records().RowCount(), hostile.rows);
        }
        EXPECT_EQ(odbc_test::ServerSnapshot(), before);
    }
}

TEST_F(ServerTemplateTest, RunningServerReopensOrTellsAChangedPassword) {
    ZV_REQUIRE_STAND_IN(port);
    odbc_test::RouteProvidersTo(port);
    const QStringList plotted = PlottedLines("region", {"units"}, pc::kBar2D);
    for (const QStringList& source : {OracleSource(odbc_test::kPassword), SqlServerSource(odbc_test::kPassword)}) {
        SCOPED_TRACE(source[0].toStdString());
        Reopen(WriteProject("server.ztv", source + plotted));
        ExpectDesignerAsAfterPlot();
        EXPECT_EQ(Records().RowCount(), 4);
        EXPECT_EQ(Chart().RowCount(), 4);
    }
    const QString changed = QStringLiteral("changed");
    for (const QStringList& source : {OracleSource(changed), SqlServerSource(changed)}) {
        SCOPED_TRACE(source[0].toStdString());
        Reopen(WriteProject("server.ztv", source + plotted));
        EXPECT_EQ(dialogs.MessageLog(),
                  QStringList{"Username/Password Might have been changed! Can't Import / Import Error"});
        ExpectStartScreenBack();
    }
}
