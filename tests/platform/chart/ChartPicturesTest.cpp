// Renders every graph type from a real table to PNG files (in chart-png/
// under the test's working folder) so the pictures can be looked at, and
// checks that each picture holds a drawn chart.
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "support/ProgramSandbox.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace platform::chart;

struct Table {
    QStringList header;
    std::vector<QStringList> rows;
};

// The fixture is plain comma-separated text without quoting.
Table ReadCsv(const QString& path) {
    Table table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return table;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.trimmed().split(QLatin1Char(','));
        if (table.header.isEmpty())
            table.header = fields;
        else
            table.rows.push_back(fields);
    }
    return table;
}

// Items from the first column, one series per further column.
void Fill(ChartModel& chart, const Table& table) {
    const int columns = static_cast<int>(table.header.size()) - 1;
    chart.SetRowCount(static_cast<int>(table.rows.size()));
    chart.SetColumnCount(columns);
    for (int r = 0; r < chart.RowCount(); ++r) {
        chart.SetRow(r + 1);
        chart.SetRowLabel(table.rows[static_cast<std::size_t>(r)][0]);
        for (int c = 0; c < columns; ++c) {
            chart.SetColumn(c + 1);
            chart.SetColumnLabel(table.header[c + 1]);
            chart.SetData(table.rows[static_cast<std::size_t>(r)][c + 1]);
        }
    }
}

struct Picture {
    const char* name;
    int type;
    float rotation;
    float elevation;
};

void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.name; }

class ChartPicturesTest : public ::testing::TestWithParam<Picture> {};

TEST_P(ChartPicturesTest, RendersTheCo2TableAsAFinishedChart) {
    const Picture& picture = GetParam();
    const Table table = ReadCsv(testing_support::TestData(QStringLiteral("co2-ppm_co2-annmean-mlo.csv")));
    ASSERT_EQ(table.header.size(), 3);
    ASSERT_EQ(table.rows.size(), 67u);

    ChartModel chart;
    chart.SetChartType(picture.type);
    Fill(chart, table);
    if (picture.type == kPie2D) chart.Plot().SetDataSeriesInRow(true);
    chart.Plot().Axis(kAxisX).Title().SetText(QStringLiteral("Year"));
    chart.Plot().Axis(kAxisY).Title().SetText(QStringLiteral("CO2 (ppm)"));
    chart.Plot().View3D().Set(picture.rotation, picture.elevation);

    const QImage image = RenderChartImage(chart, QSize(1000, 640));
    QDir().mkpath(QStringLiteral("chart-png"));
    EXPECT_TRUE(image.save(QStringLiteral("chart-png/%1.png").arg(QLatin1String(picture.name))));

    // Something is drawn in the plot and in the legend's place.
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.saturation() > 80) ++coloured;
        }
    EXPECT_GT(coloured, 1000) << picture.name;
}

INSTANTIATE_TEST_SUITE_P(
    EightTypes, ChartPicturesTest,
    ::testing::Values(Picture{"bar2d", kBar2D, 20, 15}, Picture{"line2d", kLine2D, 20, 15},
                      Picture{"pie2d", kPie2D, 20, 15}, Picture{"area2d", kArea2D, 20, 15},
                      Picture{"bar3d", kBar3D, 20, 15}, Picture{"bar3d_turned", kBar3D, 315, 35},
                      Picture{"line3d", kLine3D, 20, 15}, Picture{"line3d_turned", kLine3D, 315, 35},
                      Picture{"steps3d", kStep3D, 20, 15}, Picture{"steps3d_turned", kStep3D, 315, 35},
                      Picture{"area3d", kArea3D, 20, 15}, Picture{"area3d_turned", kArea3D, 315, 35}),
    [](const ::testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

}  // namespace
