// The big-file road: a project over a CSV file of plain rows reopened from
// the start screen's recent projects (the file read, the chart filled, the
// designer painted), once per process. The same rows at every size, so
// that a file past a gigabyte meets the program as a small one does;
// compare.sh runs two sizes side by side. Prints:
//
//   BIG rows <records read>
//   BIG file_GB <file size, 10^9 bytes>
//   BIG reopen_ms <wall time of the reopening>
//   BIG ms_per_GB <the same over the file's size>
//   BIG peak_MiB <the process's peak memory above what it held at the start screen>
//   BIG peak_per_file <the same over the file's size>
//
//   bench_bigfile --write-csv=FILE --mb=N   writes N million bytes of rows and exits
//   bench_bigfile --reopen=FILE             reopens a project over FILE once
#include "../support/ProcessMeasures.h"
#include "../support/ProgramSession.h"
#include "graph/frmGraph.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/ProjectOpening.h"
#include "support/DesignerAccess.h"
#include "support/TemplateText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using bench_support::Option;
using bench_support::PaintCount;
using bench_support::ProcessMemory;
using bench_support::RestartPeakMemory;

constexpr char kHeader[] = "a,b,c,d,e,f\r\n";
constexpr char kRow[] = "123456,234567,345678,456789,567890,678901\r\n";

// The header, then whole rows up to about `bytes`, written a block of rows
// at a time.
bool WriteCsv(const QString& path, qint64 bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const qint64 row = static_cast<qint64>(std::strlen(kRow));
    QByteArray block;
    while (block.size() < (8 << 20)) block += kRow;
    qint64 left = bytes - static_cast<qint64>(std::strlen(kHeader));
    if (file.write(kHeader) < 0) return false;
    while (left >= row) {
        const qint64 whole = std::min<qint64>(block.size(), left / row * row);
        if (file.write(block.constData(), whole) != whole) return false;
        left -= whole;
    }
    return true;
}

int Reopen(const QString& csv) {
    bench_support::ProgramSession session;
    const QString project = QDir(session.dir.path()).filePath(QStringLiteral("big.ztv"));
    {
        QFile out(project);
        if (!out.open(QIODevice::WriteOnly)) return 1;
        out.write(testing_support::TemplateText(
            QStringList{QStringLiteral("Filename:") + csv, QStringLiteral("Provider:CSV"), QStringLiteral("Delimiter:,")} +
            testing_support::PlottedLines(QStringLiteral("a"), {QStringLiteral("b")}, 1)));
    }
    // The program at its start screen; the project opened from its list of
    // recent projects, in the running program.
    shell::StartProgram(QString());
    QApplication::processEvents();
    const double file = static_cast<double>(QFile(csv).size());
    const long long before = ProcessMemory("VmRSS:");
    RestartPeakMemory();
    PaintCount paints;
    const auto start = std::chrono::steady_clock::now();
    if (!shell::ReadProjectTemplate(project)) return 1;
    shell::ReplayTemplate();
    auto& designer = platform::Load<graph::frmGraph>(false);
    DesignerUi(designer).MSChart1->installEventFilter(&paints);
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    if (paints.paints == 0) DesignerUi(designer).MSChart1->repaint();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long long peak = ProcessMemory("VmHWM:") - before;
    const int rows = DesignerUi(designer).MSChart1->Chart().RowCount();
    if (!designer.isVisible() || rows <= 0) {
        std::fprintf(stderr, "the project did not reopen: %s\n",
                     qPrintable(session.dialogs.service.MessageLog().join("; ")));
        return 1;
    }
    std::printf("BIG rows %d\n", rows);
    std::printf("BIG file_GB %.3f\n", file / 1e9);
    std::printf("BIG reopen_ms %.0f\n", ms);
    std::printf("BIG ms_per_GB %.0f\n", ms / (file / 1e9));
    std::printf("BIG peak_MiB %.0f\n", static_cast<double>(peak) / 1048576.0);
    std::printf("BIG peak_per_file %.2f\n", static_cast<double>(peak) / file);
    std::fflush(stdout);
    platform::FormRegistry::Instance().DiscardAll();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* path = Option(argc, argv, "--write-csv=")) {
        const char* mb = Option(argc, argv, "--mb=");
        return mb && WriteCsv(QString::fromLocal8Bit(path), std::atoll(mb) * 1000000LL) ? 0 : 1;
    }
    const char* csv = Option(argc, argv, "--reopen=");
    if (!csv) {
        std::fprintf(stderr, "usage: bench_bigfile --reopen=FILE | --write-csv=FILE --mb=N\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return Reopen(QString::fromLocal8Bit(csv));
}
