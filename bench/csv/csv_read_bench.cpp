// Reads a generated delimited file of 1,000,000 rows x 6 numeric columns
// into the record table, and runs the bare tokenizer (field boundaries
// only, nothing stored) over the same bytes; prints both speeds, their
// ratio, and the memory the loaded table takes.
#include "import/CsvReader.h"
#include "import/CsvScanner.h"
#include "import/RecordListView.h"

#include <QApplication>
#include <QScrollBar>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace {

constexpr int kRows = 1'000'000;
constexpr int kColumns = 6;

QByteArray generateCsv() {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> value(0.0, 100000.0);
    QByteArray bytes;
    bytes.reserve(56 * 1024 * 1024);
    bytes += "Year,North,South,East,West,Total\r\n";
    char buffer[64];
    for (int r = 0; r < kRows; ++r) {
        bytes += QByteArray::number(1900 + r % 200);
        for (int c = 1; c < kColumns; ++c) {
            const int n = std::snprintf(buffer, sizeof buffer, ",%.2f", value(gen));
            bytes.append(buffer, n);
        }
        bytes += "\r\n";
    }
    return bytes;
}

// Resident set now and at its peak, in bytes (Linux /proc).
std::map<std::string, long long> memoryStatus() {
    std::map<std::string, long long> result;
    std::ifstream status("/proc/self/status");
    std::string key;
    long long kb;
    std::string unit;
    while (status >> key) {
        if (key == "VmRSS:" || key == "VmHWM:") {
            status >> kb >> unit;
            result[key] = kb * 1024;
        } else {
            status.ignore(1 << 12, '\n');
        }
    }
    return result;
}

struct CountingSink {
    size_t fields = 0;
    size_t records = 0;
    bool EmptyLine() { return true; }
    bool Field(size_t, size_t) {
        ++fields;
        return true;
    }
    bool EndRecord() {
        ++records;
        return true;
    }
};

// The median of the repeated runs, per benchmark: the machine is shared,
// and a single run can be slowed several times over by its neighbours.
class TimeCapture : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;  // per iteration
};

constexpr int kRepetitions = 7;

QString gPath;
QByteArray gBytes;

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    gPath = dir.filePath(QStringLiteral("bench.csv"));
    {
        const QByteArray bytes = generateCsv();
        QFile file(gPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 1;
    }
    {
        QFile file(gPath);
        if (!file.open(QIODevice::ReadOnly)) return 1;
        gBytes = file.readAll();
    }
    const double megabytes = static_cast<double>(gBytes.size()) / (1024.0 * 1024.0);

    // Memory of one loaded table, measured before the timed runs.
    const auto before = memoryStatus();
    long long tableBytes = 0;
    {
        const auto result = import::ReadCsvFile(gPath, QStringLiteral(","));
        if (result.status != import::CsvReadStatus::Ok || result.table.RowCount() != kRows) {
            std::fprintf(stderr, "read failed\n");
            return 1;
        }
        const auto after = memoryStatus();
        tableBytes = after.at("VmRSS:") - before.at("VmRSS:");
        std::printf("file: %.1f MB, %d rows x %d columns\n", megabytes, kRows, kColumns);
        std::printf("loaded table: %.1f MB resident (%.2f x the file)\n", tableBytes / (1024.0 * 1024.0),
                    static_cast<double>(tableBytes) / static_cast<double>(gBytes.size()));
        std::printf("peak while loading: %.1f MB above the start (%.2f x the file); process peak %.1f MB\n",
                    (after.at("VmHWM:") - before.at("VmRSS:")) / (1024.0 * 1024.0),
                    static_cast<double>(after.at("VmHWM:") - before.at("VmRSS:")) /
                        static_cast<double>(gBytes.size()),
                    after.at("VmHWM:") / (1024.0 * 1024.0));
    }

    benchmark::RegisterBenchmark("csv/read_into_record_table", [](benchmark::State& state) {
        std::optional<import::CsvReadResult> result;
        for (auto _ : state) {
            result.emplace(import::ReadCsvFile(gPath, QStringLiteral(",")));
            benchmark::DoNotOptimize(result->table.RowCount());
            // Giving the table back is not part of reading it.
            state.PauseTiming();
            result.reset();
            state.ResumeTiming();
        }
        state.SetBytesProcessed(state.iterations() * gBytes.size());
    })->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("csv/bare_scanner", [](benchmark::State& state) {
        QByteArray copy = gBytes;
        char* data = copy.data();
        for (auto _ : state) {
            CountingSink sink;
            import::csv::Scan(data, static_cast<size_t>(copy.size()), ",", sink);
            benchmark::DoNotOptimize(sink.fields);
        }
        state.SetBytesProcessed(state.iterations() * gBytes.size());
    })->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

    // The loaded list on screen: a jump through it, a repaint, a tick.
    import::RecordListView* list = nullptr;
    benchmark::RegisterBenchmark("csv/scroll_and_tick_loaded_list", [&list](benchmark::State& state) {
        QScrollBar* bar = list->verticalScrollBar();
        int step = 0;
        for (auto _ : state) {
            bar->setValue(static_cast<int>((static_cast<long long>(bar->maximum()) * (step++ % 97)) / 96));
            const QModelIndex top = list->indexAt(QPoint(4, 4));
            list->model()->setData(top.siblingAtColumn(0), Qt::Unchecked, Qt::CheckStateRole);
            list->viewport()->repaint();
        }
    })->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    state::RecordListModel records;
    import::RecordListView view(records);
    view.resize(900, 700);
    view.Records().Assign(import::ReadCsvFile(gPath, QStringLiteral(",")).table);
    view.show();
    QApplication::processEvents();
    list = &view;
    TimeCapture reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double read = reporter.seconds["csv/read_into_record_table"];
    const double bare = reporter.seconds["csv/bare_scanner"];
    if (read > 0 && bare > 0) {
        std::printf("medians of %d runs\n", kRepetitions);
        std::printf("read into record table: %.0f MB/s\n", megabytes / read);
        std::printf("bare scanner:           %.0f MB/s\n", megabytes / bare);
        std::printf("ratio read / bare:      %.2f (target at most 2.5)\n", read / bare);
        std::printf("targets: at least 400 MB/s; table under 4 x the file\n");
    }
    if (const double scroll = reporter.seconds["csv/scroll_and_tick_loaded_list"]; scroll > 0) {
        std::printf("jump, tick and repaint of the loaded list: %.1f ms\n", scroll * 1e3);
    }
    return 0;
}
