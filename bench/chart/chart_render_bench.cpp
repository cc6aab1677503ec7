// Rendering speed of the chart: a million rows of two series as 2D line,
// 2D bar and 3D bar charts on an A4 page at 300 dots per inch (2480 x 1754),
// single frames of a turning 3D chart of twelve rows at the designer's
// default chart size, and 100 successive angles of a 1600 x 1000 one.
//
//   bench_chart [benchmark options]
//   bench_chart --dump-turn-table=FILE  writes the turning chart's twelve
//                                  rows as text for rotation_vs_gnuplot.sh
//                                  and exits
//   bench_chart --save-pictures=DIR  writes the three million-row pages as
//                                  PNG files to look at and exits
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace platform::chart;

constexpr int kMillion = 1'000'000;
const QSize kPage(2480, 1754);
constexpr double kPageDpi = 300.0;
const QSize kDesignerChart(561, 393);  // 8415 x 5895 twips

// The same figures every run: a wandering first series and a seasonal second one.
void Figures(int row, double& first, double& second) {
    static std::uint64_t state = 0;
    static double walk = 500.0;
    if (row == 0) {
        state = 88172645463325252ULL;
        walk = 500.0;
    }
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    walk += (static_cast<double>(state % 2001) - 1000.0) / 250.0;
    first = walk;
    second = 300.0 + 120.0 * std::sin(row / 15000.0) + static_cast<double>(state % 97);
}

ChartModel& MillionRowChart() {
    static std::unique_ptr<ChartModel> chart;
    if (!chart) {
        chart = std::make_unique<ChartModel>();
        chart->SetRowCount(kMillion);
        chart->SetColumnCount(2);
        chart->SetColumn(1);
        chart->SetColumnLabel(QStringLiteral("Demand"));
        chart->SetColumn(2);
        chart->SetColumnLabel(QStringLiteral("Supply"));
        DataGrid& grid = chart->Grid();
        for (int row = 0; row < kMillion; ++row) {
            double first, second;
            Figures(row, first, second);
            grid.SetValue(row, 0, first);
            grid.SetValue(row, 1, second);
            chart->SetRow(row + 1);
            chart->SetRowLabel(QString::number(row + 1));
        }
        chart->Plot().Axis(kAxisX).Title().SetText(QStringLiteral("Row"));
        chart->Plot().Axis(kAxisY).Title().SetText(QStringLiteral("Units"));
    }
    return *chart;
}

QImage Page() {
    QImage page(kPage, QImage::Format_ARGB32_Premultiplied);
    page.setDotsPerMeterX(static_cast<int>(kPageDpi / 0.0254));
    page.setDotsPerMeterY(static_cast<int>(kPageDpi / 0.0254));
    return page;
}

void DrawPage(const ChartModel& chart, QImage& page) {
    page.fill(Qt::white);
    QPainter painter(&page);
    RenderChart(chart, painter, QRectF(QPointF(0, 0), kPage));
}

void RenderPage(benchmark::State& state, int type) {
    ChartModel& chart = MillionRowChart();
    chart.SetChartType(type);
    chart.Plot().Axis(kAxisY).ValueScale().Minimum();  // the automatic scale is worked out once, outside the loop
    QImage page = Page();
    for (auto _ : state) {
        DrawPage(chart, page);
        benchmark::DoNotOptimize(page.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 2LL * kMillion);
}

void BM_MillionRows_Line2D(benchmark::State& state) { RenderPage(state, kLine2D); }
void BM_MillionRows_Bar2D(benchmark::State& state) { RenderPage(state, kBar2D); }
void BM_MillionRows_Bar3D(benchmark::State& state) { RenderPage(state, kBar3D); }

// One tick of the designer's rotation: the view turns a degree and the
// chart is drawn again.
void BM_TwelveRows_3DFrame(benchmark::State& state) {
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    ChartModel chart;
    chart.SetChartType(static_cast<int>(state.range(0)));
    chart.SetRowCount(12);
    chart.SetColumnCount(3);
    for (int row = 0; row < 12; ++row) {
        chart.SetRow(row + 1);
        chart.SetRowLabel(QString::fromLatin1(kMonths[row]));
        for (int column = 0; column < 3; ++column) {
            chart.SetColumn(column + 1);
            chart.SetColumnLabel(QStringLiteral("Region %1").arg(column + 1));
            chart.SetData(QString::number(40 + 25 * std::sin(row * 0.6 + column) + 10 * column));
        }
    }
    QImage frame(kDesignerChart, QImage::Format_ARGB32_Premultiplied);
    float rotation = chart.Plot().View3D().Rotation();
    for (auto _ : state) {
        rotation += 1.0f;
        chart.Plot().View3D().Set(rotation, chart.Plot().View3D().Elevation());
        frame.fill(Qt::white);
        QPainter painter(&frame);
        RenderChart(chart, painter, QRectF(QPointF(0, 0), kDesignerChart));
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The designer's rotation on a large screen: a 1600 x 1000 chart of twelve
// rows and four series turned through 100 successive angles, one frame an
// iteration, as Timer1 draws one a tick (every 100 ms).
constexpr int kTurnFrames = 100;
const QSize kTurnFrame(1600, 1000);

void FillTwelveByFour(ChartModel& chart, int type) {
    chart.SetChartType(type);
    chart.SetRowCount(12);
    chart.SetColumnCount(4);
    for (int row = 0; row < 12; ++row) {
        chart.SetRow(row + 1);
        chart.SetRowLabel(QStringLiteral("Row %1").arg(row + 1));
        for (int column = 0; column < 4; ++column) {
            chart.SetColumn(column + 1);
            chart.SetColumnLabel(QStringLiteral("Series %1").arg(column + 1));
            chart.SetData(QString::number(50 + 30 * std::sin(row * 0.5 + column) + 8 * column));
        }
    }
}

void BM_Turn_1600x1000(benchmark::State& state) {
    ChartModel chart;
    FillTwelveByFour(chart, static_cast<int>(state.range(0)));
    QImage frame(kTurnFrame, QImage::Format_ARGB32_Premultiplied);
    const float start = chart.Plot().View3D().Rotation();
    int angle = 0;
    for (auto _ : state) {
        chart.Plot().View3D().Set(start + static_cast<float>(angle++), chart.Plot().View3D().Elevation());
        frame.fill(Qt::white);
        QPainter painter(&frame);
        RenderChart(chart, painter, QRectF(QPointF(0, 0), kTurnFrame));
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

BENCHMARK(BM_MillionRows_Line2D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MillionRows_Bar2D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MillionRows_Bar3D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TwelveRows_3DFrame)
    ->Arg(kBar3D)->Arg(kLine3D)->Arg(kStep3D)->Arg(kArea3D)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// Processor time: the frame's own work, however busy the machine.
BENCHMARK(BM_Turn_1600x1000)
    ->Arg(kBar3D)->Arg(kLine3D)->Arg(kStep3D)->Arg(kArea3D)
    ->Iterations(kTurnFrames)->Unit(benchmark::kMillisecond);

// The table of the turning chart as text rows (row, then the four series)
// for rotation_vs_gnuplot.sh.
bool DumpTurnTable(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    ChartModel chart;
    FillTwelveByFour(chart, kBar3D);
    for (int row = 0; row < 12; ++row) {
        QString line = QString::number(row + 1);
        for (int column = 0; column < 4; ++column) line += QLatin1Char(' ') + QString::number(chart.Grid().Value(row, column));
        file.write((line + QLatin1Char('\n')).toUtf8());
    }
    return file.error() == QFileDevice::NoError;
}


bool SavePictures(const char* folder) {
    const QString base = QString::fromLocal8Bit(folder) + QLatin1Char('/');
    ChartModel& chart = MillionRowChart();
    QImage page = Page();
    for (auto [type, name] : {std::pair{kLine2D, "million_line2d"}, std::pair{kBar2D, "million_bar2d"},
                              std::pair{kBar3D, "million_bar3d"}}) {
        chart.SetChartType(type);
        DrawPage(chart, page);
        if (!page.save(base + QLatin1String(name) + QStringLiteral(".png"))) return false;
    }
    return true;
}

// The value of option `name` ("--name=") among the arguments, or null.
const char* Option(int argc, char** argv, const char* name) {
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0) return argv[i] + length;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* path = Option(argc, argv, "--dump-turn-table=")) return DumpTurnTable(path) ? 0 : 1;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the texts
    if (const char* folder = Option(argc, argv, "--save-pictures=")) return SavePictures(folder) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
