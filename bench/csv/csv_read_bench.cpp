// Reads a generated delimited file of 1,000,000 rows x 6 numeric columns
// into the record table, and runs the bare tokenizer (field boundaries
// only, nothing stored) over the same bytes; prints both speeds in MiB/s
// (medians of many runs), their ratio, and times a jump, tick and repaint
// of the loaded list.
//
//   bench_csv [benchmark options]
//   bench_csv --write-csv=FILE   writes the generated file and exits
//   bench_csv --show-once=FILE   in a fresh process: the file read into the
//                                record list of a shown list view and
//                                painted, once; prints the time from the
//                                file to the shown list and the memory the
//                                loaded list holds and peaked at, above the
//                                process before the read (model included)
//   bench_csv --goals=FILE       the goals on FILE (a file --write-csv
//                                wrote, in the page cache), each pair
//                                interleaved for several rounds (see
//                                bench/support/PairRounds.h): the read
//                                into the record table beside a plain
//                                read() of the file into fresh memory
//                                advised huge pages, and its speed; the
//                                record table's bytes per row beside the
//                                text; the read and a chart fill of Year
//                                against North and South beside the read
//                                alone. Wall and processor times of each
//                                round are printed beside the goal lines.
#include "../support/PairRounds.h"
#include "../support/ProcessMeasures.h"
#include "graph/ChartFill.h"
#include "import/CsvReader.h"
#include "import/CsvScanner.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartModel.h"
#include "platform/memory/LargeBuffers.h"
#include "import/RecordListView.h"
#include "state/ImportedTable.h"

#include <QApplication>
#include <QGuiApplication>
#include <QByteArray>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <fstream>
#include <map>
#include <atomic>
#include <optional>
#include <random>
#include <string>

namespace {

constexpr int kRows = 1'000'000;
constexpr int kColumns = 6;
constexpr double kMiB = 1024.0 * 1024.0;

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

bool writeCsv(const QString& path) {
    const QByteArray bytes = generateCsv();
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Resident set now (VmRSS) and at its peak (VmHWM), in bytes (Linux /proc).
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

constexpr int kRepetitions = 15;

// One fresh process: the time from the file to a list that shows its rows
// and can scroll, and the memory that costs.
int showOnce(int argc, char** argv, const QString& path) {
    QApplication app(argc, argv);
    import::RecordListView view(state::ImportedTable());
    view.resize(900, 700);
    view.show();
    QApplication::processEvents();
    const auto before = memoryStatus();
    const auto start = std::chrono::steady_clock::now();
    import::CsvReadResult result = import::ReadCsvFile(path, QStringLiteral(","));
    if (result.status != import::CsvReadStatus::Ok) return 1;
    const double readSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto read = memoryStatus();
    view.Records().Assign(std::move(result.table));
    view.viewport()->repaint();
    QApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto after = memoryStatus();
    const double file = static_cast<double>(QFile(path).size());
    const double held = static_cast<double>(after.at("VmRSS:") - before.at("VmRSS:"));
    const double peak = static_cast<double>(after.at("VmHWM:") - before.at("VmRSS:"));
    std::printf("rows %lld\n", static_cast<long long>(view.Records().RowCount()));
    std::printf("file_to_shown_list_ms %.1f (read %.1f)\n", seconds * 1e3, readSeconds * 1e3);
    std::printf("read_held_MiB %.1f\n", static_cast<double>(read.at("VmRSS:") - before.at("VmRSS:")) / kMiB);
    std::printf("file_MiB %.1f\n", file / kMiB);
    std::printf("held_MiB %.1f held_per_file %.2f\n", held / kMiB, held / file);
    std::printf("peak_MiB %.1f peak_per_file %.2f\n", peak / kMiB, peak / file);
    return view.Records().RowCount() == kRows ? 0 : 1;
}

// The file read whole with one read() into fresh memory advised huge
// pages: the floor of any reading of it.
bench_support::Timing plainRead(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    char* buffer = nullptr;
    const bench_support::Timing t = bench_support::Time([&] {
        const int fd = ::open(name.constData(), O_RDONLY);
        struct stat info {};
        ::fstat(fd, &info);
        const auto size = static_cast<size_t>(info.st_size);
        buffer = static_cast<char*>(std::malloc(size));
        platform::AdviseHugePages(buffer, size);
        size_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(fd, buffer + done, size - done);
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
        ::close(fd);
    });
    std::free(buffer);
    return t;
}

// Bytes the allocator has handed out and not had back.
long long heldBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

int goals(const QString& path) {
    using namespace bench_support;
    const double fileBytes = static_cast<double>(QFile(path).size());
    std::optional<import::CsvReadResult> kept;
    struct NoCancel : import::CsvReadWatch {
        bool Stopped() const override { return cancelled.load(std::memory_order_relaxed); }
        std::atomic<bool> cancelled = false;
    } noCancel;
    auto read = [&] {
        kept.reset();
        // Read as the import reads it: looking out for a Cancel that never comes.
        const Timing t = Time([&] { kept.emplace(import::ReadCsvFile(path, QStringLiteral(","), &noCancel)); });
        if (kept->status != import::CsvReadStatus::Ok || kept->table.RowCount() != kRows) {
            std::fprintf(stderr, "the file did not read as %d rows\n", kRows);
            std::exit(1);
        }
        return t;
    };

    const PairRounds reading = Interleave([&] { return read(); }, [&] { return plainRead(path); });
    PrintRounds("csv_read", reading, "read into the record table", "read() into fresh huge pages");
    std::printf("  csv_read processor time (all threads): ours %s ms, plain read() %s ms (medians)\n",
                Figure(Median(reading.Ours(true))).c_str(), Figure(Median(reading.Peer(true))).c_str());
    PrintPairGoal("csv_read_vs_plain_read", reading, 1.5);
    std::vector<double> speeds;
    for (const Timing& t : reading.ours) speeds.push_back(fileBytes / (1024.0 * 1024.0 * 1024.0) / (t.wall / 1e3));
    PrintBoundGoal("csv_read_GiB_per_s", speeds, "GiB/s", false, 3.0, reading.load);

    // The table's own memory: what the read holds beyond its text.
    std::vector<double> perRow;
    for (int round = 0; round < RoundCount(); ++round) {
        kept.reset();
        const long long before = heldBytes();
        read();
        const long long after = heldBytes();
        perRow.push_back((static_cast<double>(after - before) - static_cast<double>(kept->table.Text().size())) /
                         static_cast<double>(kept->table.RowCount()));
    }
    PrintBoundGoal("record_table_bytes_per_row", perRow, "B", true, 16, LoadAverage());

    const graph::ColumnChoice columns{QStringLiteral("Year"), {QStringLiteral("North"), QStringLiteral("South")}};
    std::optional<platform::chart::ChartModel> chart;
    const PairRounds filling = Interleave(
        [&] {
            chart.reset();
            kept.reset();
            return Time([&] {
                kept.emplace(import::ReadCsvFile(path, QStringLiteral(","), &noCancel));
                chart.emplace();
                chart->SetChartType(platform::chart::kLine2D);
                graph::FillChart(*chart, kept->table, columns);
            });
        },
        [&] { return read(); });
    PrintRounds("csv_read_and_fill", filling, "read and fill", "read alone");
    PrintPairGoal("csv_read_and_fill_vs_read", filling, 1.6);
    return 0;
}

QString gPath;
QByteArray gBytes;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    using bench_support::Option;
    if (const char* path = Option(argc, argv, "--write-csv=")) return writeCsv(QString::fromLocal8Bit(path)) ? 0 : 1;
    if (const char* path = Option(argc, argv, "--show-once=")) return showOnce(argc, argv, QString::fromLocal8Bit(path));
    if (const char* path = Option(argc, argv, "--goals=")) {
        QGuiApplication app(argc, argv);  // the chart's texts
        return goals(QString::fromLocal8Bit(path));
    }

    QTemporaryDir dir;
    gPath = dir.filePath(QStringLiteral("bench.csv"));
    if (!writeCsv(gPath)) return 1;
    {
        QFile file(gPath);
        if (!file.open(QIODevice::ReadOnly)) return 1;
        gBytes = file.readAll();
    }
    const double mebibytes = static_cast<double>(gBytes.size()) / kMiB;
    std::printf("file: %.1f MiB, %d rows x %d columns\n", mebibytes, kRows, kColumns);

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
    })->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->UseRealTime();
    benchmark::RegisterBenchmark("csv/bare_scanner", [](benchmark::State& state) {
        QByteArray copy = gBytes;
        char* data = copy.data();
        for (auto _ : state) {
            CountingSink sink;
            import::csv::Scan(data, static_cast<size_t>(copy.size()), ",", sink);
            benchmark::DoNotOptimize(sink.fields);
        }
        state.SetBytesProcessed(state.iterations() * gBytes.size());
    })->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->UseRealTime();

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
    })->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->UseRealTime();

    benchmark::Initialize(&argc, argv);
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
        std::printf("read_into_record_table_MiB_per_s %.0f\n", mebibytes / read);
        std::printf("read_into_record_table_ms %.2f\n", read * 1e3);
        std::printf("bare_scanner_MiB_per_s %.0f\n", mebibytes / bare);
        std::printf("bare_scanner_ms %.2f\n", bare * 1e3);
        std::printf("ratio_read_to_bare %.2f\n", read / bare);
    }
    if (const double scroll = reporter.seconds["csv/scroll_and_tick_loaded_list"]; scroll > 0)
        std::printf("jump_tick_repaint_ms %.1f\n", scroll * 1e3);
    return 0;
}
