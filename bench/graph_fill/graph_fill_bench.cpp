// Filling the chart from a record list of 1,000,000 ticked rows with two
// value columns (the texts read as numbers, the row labels copied), beside
// its floor: a bare std::from_chars pass over the same cells into two
// columns of numbers. Then the fill followed by a 2D line, a 2D bar and a
// 3D bar page at 2480 x 1754, and the whole road from the CSV file to a
// PNG file of the page (read, fill, draw, write), which gnuplot also takes
// from the same file in bench/compare.sh.
//
//   bench_graph_fill [benchmark options]
//   bench_graph_fill --dump-csv=FILE   writes the same table as a CSV file
//                                      (Row,Demand,Supply) and exits
//   bench_graph_fill --dump-reduced=DIR  writes what the chart draws of the
//                                      table, as binary doubles for gnuplot
//                                      (bench/compare.sh), and exits:
//                                      line.bin, the first, lower, higher
//                                      and last value of every pixel column
//                                      of the page's width (x, first series,
//                                      second series), and bar.bin, each
//                                      column's highest value
//   bench_graph_fill --csv-to-png=line|bar --csv=FILE --png=FILE
//                                      once, in this process: the CSV file
//                                      to a PNG file of the page (read,
//                                      fill, automatic scale, draw, write; the
//                                      chart's typeface loaded and the
//                                      picture's memory made ready beside
//                                      the read);
//                                      prints its wall time in ms
//   bench_graph_fill --goals           the fill beside the bare from_chars
//                                      pass, interleaved for several rounds
//                                      (bench/support/PairRounds.h)
#include "../support/PairRounds.h"
#include "graph/ChartFill.h"
#include "imaging/GdiPlusBridge.h"
#include "import/CsvReader.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartDefaults.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ColumnReduction.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/memory/LargeBuffers.h"
#include "platform/picture/LargeImage.h"
#include "state/RecordTable.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace platform::chart;

constexpr int kMillion = 1'000'000;
const QSize kPage(2480, 1754);
const graph::ColumnChoice kColumns{QStringLiteral("Row"), {QStringLiteral("Demand"), QStringLiteral("Supply")}};

// The row's two figures: a slow trend with weekly swings, and a steadier
// series beside it; the same every run.
void Figures(int row, double& first, double& second) {
    const double noise = static_cast<double>((static_cast<std::uint32_t>(row) * 2654435761u) >> 22) / 1024.0;
    first = 400.0 + row / 5000.0 + 60.0 * std::sin(row / 7.0) + 25.0 * noise;
    second = 300.0 + 120.0 * std::cos(row / 20000.0) + 10.0 * noise;
}

// "." whatever the user's locale, as a CSV file of figures has it.
QByteArray Text(double value) { return QByteArray::number(value, 'f', 2); }

const state::RecordTable& MillionRowTable() {
    static std::unique_ptr<state::RecordTable> table;
    if (!table) {
        table = std::make_unique<state::RecordTable>();
        for (const char* name : {"Row", "Demand", "Supply"}) table->AddColumn({QString::fromLatin1(name), QString()});
        table->Reserve(kMillion);
        double first, second;
        for (int row = 0; row < kMillion; ++row) {
            Figures(row, first, second);
            const qsizetype r = table->AddRow(QString::number(row + 1));
            table->SetField(r, 1, QString::fromLatin1(Text(first)));
            table->SetField(r, 2, QString::fromLatin1(Text(second)));
            table->SetChecked(r, true);
        }
    }
    return *table;
}

bool DumpCsv(const char* path);

// The CSV file of the same table, written once.
const QString& CsvFile() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("table.csv"));
        return DumpCsv(QFile::encodeName(file).constData()) ? file : QString();
    }();
    return path;
}

// A new chart filled, as the designer's is when it opens.
void BM_Fill_MillionRows(benchmark::State& state) {
    const state::RecordTable& table = MillionRowTable();
    for (auto _ : state) {
        ChartModel chart;
        chart.SetChartType(kLine2D);
        graph::FillChart(chart, table, kColumns);
        benchmark::DoNotOptimize(chart.Grid().RawValues());
    }
    state.SetItemsProcessed(state.iterations() * 2LL * kMillion);
}

// The floor of the fill: each value cell's bytes read as a number in
// place, into two new columns of numbers (made as the chart makes its own,
// on huge pages).
void BareFromChars(const state::RecordTable& table, std::vector<double>& columns) {
    columns.reserve(2 * static_cast<size_t>(kMillion));
    platform::AdviseHugePages(columns.data(), 2 * sizeof(double) * kMillion);
    columns.resize(2 * static_cast<size_t>(kMillion));
    for (int row = 0; row < kMillion; ++row)
        for (int field = 1; field <= 2; ++field) {
            const std::string_view cell = table.FieldBytes(row, field);
            double& value = columns[static_cast<size_t>(field - 1) * kMillion + static_cast<size_t>(row)];
            if (std::from_chars(cell.data(), cell.data() + cell.size(), value).ec != std::errc()) value = 0;
        }
}

void BM_BareFromChars_MillionRows(benchmark::State& state) {
    const state::RecordTable& table = MillionRowTable();
    for (auto _ : state) {
        std::vector<double> columns;
        BareFromChars(table, columns);
        benchmark::DoNotOptimize(columns.data());
    }
    state.SetItemsProcessed(state.iterations() * 2LL * kMillion);
}

void FillAndRender(benchmark::State& state, int type) {
    const state::RecordTable& table = MillionRowTable();
    ChartModel chart;
    chart.SetChartType(type);
    QImage page(kPage, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        graph::FillChart(chart, table, kColumns);
        page.fill(Qt::white);
        QPainter painter(&page);
        RenderChart(chart, painter, QRectF(QPointF(0, 0), kPage));
        painter.end();
        benchmark::DoNotOptimize(page.constBits());
    }
}

void BM_FillAndRender_Line2D(benchmark::State& state) { FillAndRender(state, kLine2D); }
void BM_FillAndRender_Bar2D(benchmark::State& state) { FillAndRender(state, kBar2D); }
void BM_FillAndRender_Bar3D(benchmark::State& state) { FillAndRender(state, kBar3D); }

// From the CSV file to a PNG file of the page, as gnuplot is timed: the
// file read into a record list, a new chart filled (its automatic scale
// worked out) and drawn, and the page written by the program's PNG writer.
bool CsvToPng(const QString& csv, int type, const QString& target) {
    QUuid png;
    if (imaging::GetEncoderClsid(QStringLiteral("image/png"), png) < 0) return false;
    // The page's size is known from the start: its picture's memory is
    // made ready beside the read (opaque: the PNG writer then writes no
    // alpha).
    platform::ImageAhead picture(kPage, QImage::Format_RGB32);
    // The program has its fonts loaded long before it draws a chart; this
    // fresh process loads the chart's typeface beside the read (timed all
    // the same), so that the drawing finds the font database filled.
    std::thread fonts([] { QFontMetricsF(QFont(defaults::FontName(), defaults::kLegendSize)).ascent(); });
    const import::CsvReadResult read = import::ReadCsvFile(csv, QStringLiteral(","));
    fonts.join();
    ChartModel chart;
    chart.SetChartType(type);
    graph::FillChart(chart, read.table, kColumns);
    QImage page = RenderChartImage(chart, picture.Take());
    return platform::gdiplus::GdipSaveImageToFile(platform::gdiplus::GpImage(std::move(page)), target, png, nullptr) ==
           platform::gdiplus::Status::Ok;
}

void CsvToPngFile(benchmark::State& state, int type) {
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("page.png"));
    for (auto _ : state)
        if (!CsvToPng(CsvFile(), type, target)) state.SkipWithError("PNG write failed");
}

void BM_CsvToPngFile_Line2D(benchmark::State& state) { CsvToPngFile(state, kLine2D); }
void BM_CsvToPngFile_Bar2D(benchmark::State& state) { CsvToPngFile(state, kBar2D); }

BENCHMARK(BM_Fill_MillionRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareFromChars_MillionRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillAndRender_Line2D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillAndRender_Bar2D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillAndRender_Bar3D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvToPngFile_Line2D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvToPngFile_Bar2D)->Unit(benchmark::kMillisecond)->UseRealTime();

bool DumpCsv(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("Row,Demand,Supply\n");
    double first, second;
    for (int row = 0; row < kMillion; ++row) {
        Figures(row, first, second);
        file.write(QByteArray::number(row + 1) + ',' + Text(first) + ',' + Text(second) + '\n');
    }
    return file.error() == QFileDevice::NoError;
}

}  // namespace

// The reduction the chart draws, at one column per pixel of the page's
// width (at least as many as its plot area has): gnuplot fed these points
// draws the same lines and bars from the same few points per column.
bool DumpReduced(const char* folder) {
    std::vector<double> values(2 * static_cast<std::size_t>(kMillion));
    for (int row = 0; row < kMillion; ++row) {
        // The figures as the CSV file writes them, two decimals.
        double first, second;
        Figures(row, first, second);
        values[static_cast<std::size_t>(row)] = Text(first).toDouble();
        values[static_cast<std::size_t>(kMillion + row)] = Text(second).toDouble();
    }
    const int columns = kPage.width();
    std::vector<ColumnSummary> series[2];
    for (int k = 0; k < 2; ++k)
        series[k] = ReduceToColumns(SeriesValues{values.data() + static_cast<std::ptrdiff_t>(k) * kMillion, 1, kMillion}, columns);
    const QString base = QString::fromLocal8Bit(folder) + QLatin1Char('/');
    QFile line(base + QStringLiteral("line.bin")), bar(base + QStringLiteral("bar.bin"));
    if (!line.open(QIODevice::WriteOnly) || !bar.open(QIODevice::WriteOnly)) return false;
    auto put = [](QFile& file, double x, double a, double b) {
        const double record[3] = {x, a, b};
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

// The value of option `name` ("--name=") among the arguments, or null.
const char* Option(int argc, char** argv, const char* name) {
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0) return argv[i] + length;
    return nullptr;
}

// The fill of a new chart beside the bare from_chars pass over the same
// cells, each timed alone (the chart and the columns given back outside).
int Goals() {
    using namespace bench_support;
    const state::RecordTable& table = MillionRowTable();
    std::optional<ChartModel> chart;
    std::vector<double> columns;
    const PairRounds rounds = Interleave(
        [&] {
            chart.reset();
            return Time([&] {
                chart.emplace();
                chart->SetChartType(kLine2D);
                graph::FillChart(*chart, table, kColumns);
            });
        },
        [&] {
            columns = std::vector<double>();
            return Time([&] { BareFromChars(table, columns); });
        });
    PrintRounds("chart_fill", rounds, "fill (values and row labels)", "bare from_chars");
    PrintPairGoal("chart_fill_1M_vs_bare_from_chars", rounds, 1.2);
    return 0;
}

int main(int argc, char** argv) {
    if (const char* path = Option(argc, argv, "--dump-csv=")) return DumpCsv(path) ? 0 : 1;
    if (const char* folder = Option(argc, argv, "--dump-reduced=")) return DumpReduced(folder) ? 0 : 1;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the texts
    if (const char* kind = Option(argc, argv, "--csv-to-png=")) {
        const char* csv = Option(argc, argv, "--csv=");
        const char* png = Option(argc, argv, "--png=");
        if (!csv || !png) return 2;
        const int type = std::strcmp(kind, "bar") == 0 ? kBar2D : kLine2D;
        bool written = false;
        const bench_support::Timing t = bench_support::Time(
            [&] { written = CsvToPng(QString::fromLocal8Bit(csv), type, QString::fromLocal8Bit(png)); });
        if (!written) return 1;
        std::printf("%.2f\n", t.wall);
        return 0;
    }
    if (Option(argc, argv, "--goals")) return Goals();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
