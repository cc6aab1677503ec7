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

// Everything stays text, and nothing here checks that a row has as many fields as the header.
struct Table {
    QStringList header;
    std::vector<QStringList> rows;
};

// The fixture is plain comma-separated text without quoting.
Table ReadCsv(const QString& path) {
    Table table;
    QFile file(path);
    // A file that can't be opened gives an empty table and no error, so the tests assert the
    // table's size before they use it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return table;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // Empty fields are kept, so a missing figure doesn't shift the ones after it into the
        // wrong column.
        const QStringList fields = line.trimmed().split(QLatin1Char(','));
        if (table.header.isEmpty())
            table.header = fields;
        else
            table.rows.push_back(fields);
    }
    return table;
}

// Items from the first column, one series per further column (the first
// `columns` of them), from row `first` on.
void Fill(ChartModel& chart, const Table& table, int columns, std::size_t first = 0) {
    // `first` must not exceed the number of rows, as the subtraction is unsigned and would wrap.
    // With 67 rows and `first` at 55 the chart gets 12.
    chart.SetRowCount(static_cast<int>(table.rows.size() - first));
    chart.SetColumnCount(columns);
    for (int r = 0; r < chart.RowCount(); ++r) {
        const QStringList& row = table.rows[first + static_cast<std::size_t>(r)];
        chart.SetRow(r + 1);
        chart.SetRowLabel(row[0]);
        // Field 0 is the item's name, so figure c sits in field c + 1, and both the header and
        // each row need columns + 1 fields.
        for (int c = 0; c < columns; ++c) {
            chart.SetColumn(c + 1);
            chart.SetColumnLabel(table.header[c + 1]);
            chart.SetData(row[c + 1]);
        }
    }
}

Table Co2Table() { return ReadCsv(testing_support::TestData(QStringLiteral("csv/co2-ppm_co2-annmean-mlo.csv"))); }

QString Save(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral("chart-png"));
    const QString path = QStringLiteral("chart-png/%1.png").arg(name);
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value. A
    // failed save is reported and the test goes on.
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
}

// How many pixels carry a strong colour (series, not text or grid).
int ColouredPixels(const QImage& image) {
    // White, black and grey have a saturation of 0 on Qt's scale of 0 to 255, and pale blended
    // edges stay low, so neither counts.
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).saturation() > 80) ++coloured;
    return coloured;
}

// The name serves as test name and as file name, so the same type seen from two sides needs two
// names.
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
    const Table table = Co2Table();
    ASSERT_EQ(table.header.size(), 3);
    ASSERT_EQ(table.rows.size(), 67u);

    ChartModel chart;
    chart.SetChartType(picture.type);
    Fill(chart, table, 2);
    // A pie draws one slice per series: this makes 67 slices, one per year, where the columns
    // would give two.
    if (picture.type == kPie2D) chart.Plot().SetDataSeriesInRow(true);
    chart.Plot().Axis(kAxisX).Title().SetText(QStringLiteral("Year"));
    chart.Plot().Axis(kAxisY).Title().SetText(QStringLiteral("CO2 (ppm)"));
    chart.Plot().View3D().Set(picture.rotation, picture.elevation);

    const QImage image = RenderChartImage(chart, QSize(1000, 640));
    Save(image, QLatin1String(picture.name));
    // A low floor out of 640,000 pixels: it shows that coloured shapes were drawn, not that they
    // are right.
    EXPECT_GT(ColouredPixels(image), 1000) << picture.name;
}

// The last twelve years at the designer's chart size, figures shown the way
// the designer's "Show Data" writes them.
TEST_P(ChartPicturesTest, RendersTwelveYearsWithTheirFiguresAtTheDesignersSize) {
    const Picture& picture = GetParam();
    const Table table = Co2Table();
    // Has to come before the subtraction below, which would wrap around on an empty table.
    ASSERT_EQ(table.rows.size(), 67u);
    ChartModel chart;
    chart.SetChartType(picture.type);
    // 67 - 12 = 55, so rows 55 to 66 are taken.
    Fill(chart, table, 1, table.rows.size() - 12);
    const bool pie = picture.type == kPie2D;
    chart.Plot().SetDataSeriesInRow(pie);
    chart.Plot().View3D().Set(picture.rotation, picture.elevation);
    chart.Plot().Axis(kAxisY).Title().SetText(QStringLiteral("ppm"));
    // Runs after the direction is set, since that decides the count: twelve series for the pie,
    // one for the other types.
    for (int series = 1; series <= chart.SeriesCount(); ++series) {
        PointLabel& label = chart.Plot().SeriesCollection().Item(series).DataPoints(-1).DataPointLabel();
        // Bars refuse a label inside and pies refuse one above, so the place has to follow the
        // type.
        label.SetLocationType(pie ? kLabelInside : kLabelAbove);
        label.SetComponent(pie ? kLabelPercent : kLabelValue);
        label.SetPercentFormat(QStringLiteral("0%"));
        label.Font().SetSize(pie ? 10 : 7);
    }
    const QImage image = RenderChartImage(chart, QSize(561, 393));
    // The prefix keeps these files from overwriting those of the full table.
    Save(image, QStringLiteral("twelve_%1").arg(QLatin1String(picture.name)));
    EXPECT_GT(ColouredPixels(image), 1000) << picture.name;
}

// Twelve pictures of eight types, as each 3D type is also drawn turned to 315 degrees, which is 45
// the other way. Each picture runs through both tests above.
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
