// Rendering speed of the chart: a million rows of two series as 2D line,
// 2D bar and 3D bar charts on an A4 page at 300 dots per inch (2480 x 1754),
// and single frames of a turning 3D chart of twelve rows at the designer's
// default chart size.
//
//   bench_chart [benchmark options]
//   bench_chart --dump-reduced=DIR  writes what our renderer draws of the
//                                  million rows, as binary doubles for
//                                  gnuplot (bench/compare.sh), and exits:
//                                  line.bin, the first, lower, higher and
//                                  last value of every pixel column (x,
//                                  first series, second series), and
//                                  bar.bin, each column's highest value
//   bench_chart --save-pictures=DIR  writes the three million-row pages as
//                                  PNG files to look at and exits
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ColumnReduction.h"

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

BENCHMARK(BM_MillionRows_Line2D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MillionRows_Bar2D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MillionRows_Bar3D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TwelveRows_3DFrame)
    ->Arg(kBar3D)->Arg(kLine3D)->Arg(kStep3D)->Arg(kArea3D)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The reduction our renderer draws, at one column per pixel of the page's
// width (at least as many as its plot area has): gnuplot fed these points
// draws the same lines and bars from the same few points per column.
bool DumpReduced(const char* folder) {
    std::vector<double> values(2 * static_cast<std::size_t>(kMillion));
    for (int row = 0; row < kMillion; ++row) Figures(row, values[row], values[kMillion + row]);
    const int columns = kPage.width();
    std::vector<ColumnSummary> series[2];
    for (int k = 0; k < 2; ++k)
        series[k] = ReduceToColumns(SeriesValues{values.data() + static_cast<std::ptrdiff_t>(k) * kMillion, 1, kMillion}, columns);
    const QString base = QString::fromLocal8Bit(folder) + QLatin1Char('/');
    QFile line(base + QStringLiteral("line.bin")), bar(base + QStringLiteral("bar.bin"));
    if (!line.open(QIODevice::WriteOnly) || !bar.open(QIODevice::WriteOnly)) return false;
    auto put = [](QFile& file, double x, double first, double second) {
        const double record[3] = {x, first, second};
        file.write(reinterpret_cast<const char*>(record), sizeof record);
    };
    const double rowsPerColumn = static_cast<double>(kMillion) / columns;
    for (int c = 0; c < columns; ++c) {
        const ColumnSummary& a = series[0][static_cast<std::size_t>(c)];
        const ColumnSummary& b = series[1][static_cast<std::size_t>(c)];
        if (a.empty || b.empty) continue;
        auto at = [&](const ColumnSummary& s, int k) {
            const double middle[2] = {s.lowFirst ? s.low : s.high, s.lowFirst ? s.high : s.low};
            return k == 0 ? s.first : k == 3 ? s.last : middle[k - 1];
        };
        for (int k = 0; k < 4; ++k) put(line, (c + k / 4.0) * rowsPerColumn + 1, at(a, k), at(b, k));
        put(bar, (c + 0.5) * rowsPerColumn + 1, a.high, b.high);
    }
    return line.error() == QFileDevice::NoError && bar.error() == QFileDevice::NoError;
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
    if (const char* folder = Option(argc, argv, "--dump-reduced=")) return DumpReduced(folder) ? 0 : 1;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the texts
    if (const char* folder = Option(argc, argv, "--save-pictures=")) return SavePictures(folder) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
