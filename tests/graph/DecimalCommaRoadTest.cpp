// Figures written with a decimal comma, from a semicolon file through the
// real windows: every chart type draws them, and a pie that still has to
// skip a row keeps each slice in its own row's colour.
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/SeriesView.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "support/DesignerAccess.h"
#include "support/ProgramSandbox.h"
#include "support/RoadSteps.h"
#include "support/Screenshot.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>

using graph::frmAcceptData;
using platform::Load;
using testing_support::GraphTypeOption;
namespace pc = platform::chart;

class DecimalCommaRoadTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        // A machine set to English: the decimal comma is not its own.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        shell::StartProgram(QString());
    }
    void TearDown() override {
        QLocale::setDefault(before_);
        ProgramSandbox::TearDown();
    }

    // The file through the start screen with ";" as the delimiter, then a
    // chart of `values` by Region.
    pc::ChartModel& Plot(const QByteArray& csv, const QStringList& values, GraphTypeOption type) {
        const QString file = WriteFile(QStringLiteral("sales.csv"), csv);
        testing_support::ImportCsv(dialogs, file, QStringLiteral(";"));
        testing_support::PlotChartOf(QStringLiteral("Region"), values, type);
        EXPECT_TRUE(Load<graph::frmGraph>(false).isVisible());
        return DesignerUi(Load<graph::frmGraph>(false)).MSChart1->Chart();
    }

private:
    QLocale before_;
};

TEST_F(DecimalCommaRoadTest, EveryChartTypeDrawsDecimalCommaFigures) {
    const QByteArray csv = "Region;Sales;Cost\r\nNorth;1250,5;1390,25\r\nSouth;-0,25;12\r\nEast;980;1,5\r\n";
    const GraphTypeOption types[] = {&frmAcceptData::opt2dBar,  &frmAcceptData::opt2dLine, &frmAcceptData::opt2dArea,
                                     &frmAcceptData::Opt3dBar,  &frmAcceptData::opt3dLine, &frmAcceptData::opt3dSteps,
                                     &frmAcceptData::opt3DArea};
    for (const GraphTypeOption type : types) {
        const pc::ChartModel& chart = Plot(csv, {QStringLiteral("Sales"), QStringLiteral("Cost")}, type);
        ASSERT_EQ(chart.RowCount(), 3);
        ASSERT_EQ(chart.ColumnCount(), 2);
        const double expected[3][2] = {{1250.5, 1390.25}, {-0.25, 12}, {980, 1.5}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) EXPECT_DOUBLE_EQ(chart.Grid().Value(r, c), expected[r][c]) << r << ',' << c;
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
        Restart(QString());  // a new run for the next type
    }
}

// How many pixels of the picture have exactly this colour.
int PixelsOf(const QImage& picture, const QColor& colour) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) count += line[x] == wanted;
    }
    return count;
}

TEST_F(DecimalCommaRoadTest, APieKeepsEachSliceInItsOwnRowsColourPastASkippedRow) {
    // South has no figure: its slice is skipped, its name stays in the legend.
    const QByteArray csv = "Region;Sales\r\nNorth;1250,5\r\nSouth;\r\nEast;980,25\r\nWest;1390,75\r\n";
    const pc::ChartModel& chart = Plot(csv, {QStringLiteral("Sales")}, &frmAcceptData::Opt2dPie);
    ASSERT_EQ(chart.ChartType(), pc::kPie2D);
    ASSERT_TRUE(chart.Plot().DataSeriesInRow());
    ASSERT_EQ(chart.SeriesCount(), 4);
    EXPECT_TRUE(std::isnan(chart.Grid().Value(1, 0)));
    graph::frmGraph& designer = Load<graph::frmGraph>(false);
    testing_support::SaveScreenshot(*DesignerUi(designer).MSChart1, QStringLiteral("pie-skipped-row"));

    // A row's colour covers a slice of its share, or only the legend's key
    // for the skipped row.
    const QImage picture = DesignerUi(designer).MSChart1->RenderImage();
    const pc::SeriesView view(chart);
    const int skipped = PixelsOf(picture, view.FillColor(1));
    EXPECT_GT(skipped, 0);  // the legend's key
    for (int row : {0, 2, 3}) EXPECT_GT(PixelsOf(picture, view.FillColor(row)), 20 * skipped) << row;
}
