// Filling the chart from a record list of 1,000,000 ticked rows with two
// value columns (the texts read as numbers, the row labels copied), alone
// and followed by a 2D line, a 2D bar and a 3D bar page at 2480 x 1754.
//
//   bench_graph_fill [benchmark options]
//   bench_graph_fill --dump-csv=FILE   writes the same table as a CSV file
//                                      (Row,Demand,Supply) for
//                                      graph_fill_vs_gnuplot.sh and exits
#include "graph/ChartFill.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "state/RecordTable.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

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

void BM_Fill_MillionRows(benchmark::State& state) {
    const state::RecordTable& table = MillionRowTable();
    ChartModel chart;
    chart.SetChartType(kLine2D);
    for (auto _ : state) {
        graph::FillChart(chart, table, kColumns);
        benchmark::DoNotOptimize(chart.Grid().RawValues());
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

BENCHMARK(BM_Fill_MillionRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillAndRender_Line2D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillAndRender_Bar2D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillAndRender_Bar3D)->Unit(benchmark::kMillisecond)->UseRealTime();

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

int main(int argc, char** argv) {
    const char* kDump = "--dump-csv=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kDump, std::strlen(kDump)) == 0) return DumpCsv(argv[i] + std::strlen(kDump)) ? 0 : 1;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the texts
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
