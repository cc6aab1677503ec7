// The user's road through the whole program, offscreen, once per process
// (each step as the user meets it, first time included): a CSV file of
// 1,000,000 rows x 6 columns from the start screen into the data view,
// Plot of Year against North and South as a 2D line (the designer's first
// open, until it is painted), a repaint of the designer's chart, OK (the
// chart floats on the canvas), Done, File > Export As > PDF, the same as a
// PNG image, the project saved, and the project reopened (the data read
// again and the designer painted, as a new run of the program does).
// Prints each step's wall time, the process's peak memory over the road
// above what it held before the file was read, and the file's size:
//
//   ROAD <step>_ms <ms>
//   ROAD <step>_main_thread_cpu_ms <ms>
//   ROAD <step>_process_cpu_ms <ms>      (every thread's, to judge a wall time taken under load)
//   ROAD <step>_peak_MiB <MiB>
//   ROAD peak_per_file <x>
//
//   bench_road --csv=FILE         runs the road on FILE once
//   bench_road --write-csv=FILE   writes the road's CSV file and exits
#include "canvas/frmCanvas.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "import/SourceCommands.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "shell/MDImain.h"
#include "shell/TemplateFile.h"
#include "state/Globals.h"
#include "support/DesignerAccess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include "support/CanvasAccess.h"
#include "../support/ProcessMeasures.h"

namespace {

using bench_support::Option;
using bench_support::PaintCount;
using bench_support::ProcessMemory;
using bench_support::RestartPeakMemory;

constexpr int kRows = 1'000'000;

// The file: a year, then five figures with two decimals, CR LF.
bool WriteCsv(const QString& path) {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> value(0.0, 100000.0);
    QByteArray bytes;
    bytes.reserve(52 * 1024 * 1024);
    bytes += "Year,North,South,East,West,Total\r\n";
    char buffer[64];
    for (int r = 0; r < kRows; ++r) {
        bytes += QByteArray::number(1900 + r % 200);
        for (int c = 1; c < 6; ++c) bytes.append(buffer, std::snprintf(buffer, sizeof buffer, ",%.2f", value(gen)));
        bytes += "\r\n";
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void Settle() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Enter pressed as a keyboard's key arrives: in the box's window, to the
// box that has the focus there.
void PressEnter(QWidget* widget) {
    widget->setFocus();
    QTest::keyClick(widget->window()->windowHandle(), Qt::Key_Return);
}

void Select(platform::VbListBox* list, const QString& text) {
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text) return list->SetListIndex(i);
}

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The processor time of this thread, and of the whole process, over the
// last step timed.
double gStepCpu = 0;
double gStepProcessCpu = 0;

// Each step's start and end on the monotonic clock go to the error
// stream, to line up with a profiler's samples (perf record -k mono).
double MonotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

template <typename Step>
double Ms(Step&& step) {
    std::fprintf(stderr, "step from %.6f\n", MonotonicSeconds());
    const double cpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    const double processCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const auto start = std::chrono::steady_clock::now();
    step();
    gStepCpu = CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpu;
    gStepProcessCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processCpu;
    std::fprintf(stderr, "step to %.6f\n", MonotonicSeconds());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

long long gBaseline = 0;

// A step's time (and the processor time of this thread and of the process
// over it), and the peak
// memory so far above the baseline (MiB).
void Print(const char* step, double ms) {
    std::printf("ROAD %s_ms %.1f\n", step, ms);
    std::printf("ROAD %s_main_thread_cpu_ms %.1f\n", step, gStepCpu);
    std::printf("ROAD %s_process_cpu_ms %.1f\n", step, gStepProcessCpu);
    std::printf("ROAD %s_peak_MiB %.1f\n", step, static_cast<double>(ProcessMemory("VmHWM:") - gBaseline) / 1048576.0);
}

using platform::Load;

// The designer shown and its chart painted at least once more than before.
void UntilChartPainted(PaintCount& count) {
    const int before = count.paints;
    Settle();
    if (count.paints == before) DesignerUi(Load<graph::frmGraph>(false)).MSChart1->repaint();
}

int Road(const QString& csv) {
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("temp"));
    platform::SetProgramFolder(folder.path());
    platform::ScopedScriptedDialogs scripted;
    platform::ScriptedDialogService& dialogs = scripted.service;
    platform::MemoryClipboard clipboard;
    platform::SetClipboard(&clipboard);
    shell::StartProgram(QString());
    Load<shell::MDImain>(false).resize(1280, 880);
    Settle();

    const long long before = ProcessMemory("VmRSS:");
    gBaseline = before;
    RestartPeakMemory();

    // Start screen, CSV: the file, the delimiter typed and Enter, until the
    // data view shows its rows.
    platform::CommonDialog startDialog;
    dialogs.fileAnswers.push_back(csv);
    import::CsvCommand(startDialog);
    auto& prompt = Load<import::frmDelimeter>(false);
    prompt.txtDelimeter->setText(QStringLiteral(","));
    if (!prompt.txtDelimeter->isVisible()) {
        std::fprintf(stderr, "the delimiter prompt is not shown\n");
        return 1;
    }
    Print("import", Ms([&] {
              PressEnter(prompt.txtDelimeter);
              Settle();
          }));
    if (Load<import::frmImportShow>(false).DBTableView->Records().RowCount() != kRows) {
        std::fprintf(stderr, "the data view holds %lld rows\n",
                     static_cast<long long>(Load<import::frmImportShow>(false).DBTableView->Records().RowCount()));
        return 1;
    }
    Load<import::frmImportShow>(false).cmdNext->click();
    Settle();

    // The chooser: Year as the items, North and South as the values, 2D line, Plot.
    auto& chooser = Load<graph::frmAcceptData>(false);
    Select(chooser.listCol, QStringLiteral("Year"));
    chooser.cmdAddItem->click();
    for (const char* value : {"North", "South"}) {
        Select(chooser.listCol, QString::fromLatin1(value));
        chooser.cmdAddValue->click();
    }
    chooser.opt2dLine->SetValue(true);
    PaintCount chartPaints;
    Print("plot", Ms([&] {
              chooser.cmdPlot->click();
              auto& designer = Load<graph::frmGraph>(false);
              DesignerUi(designer).MSChart1->installEventFilter(&chartPaints);
              UntilChartPainted(chartPaints);
          }));
    auto& designer = Load<graph::frmGraph>(false);
    if (!designer.isVisible() || DesignerUi(designer).MSChart1->Chart().RowCount() != kRows) {
        std::fprintf(stderr, "no designer of %d rows: %s\n", kRows, qPrintable(dialogs.MessageLog().join("; ")));
        return 1;
    }
    Print("designer_repaint", Ms([&] { DesignerUi(designer).MSChart1->repaint(); }));

    // OK: the chart floats on the page; Done places it.
    Print("ok", Ms([&] {
              DesignerUi(designer).cmdOk->click();
              Settle();
          }));
    auto& canvas = Load<canvas::frmCanvas>(false);
    Print("done", Ms([&] {
              CanvasUi(canvas).cmdConfirm->click();
              Settle();
          }));

    // File > Export As > PDF, then > Image as PNG.
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("road.pdf"));
    dialogs.fileAnswers.push_back(pdf);
    Print("pdf", Ms([&] {
              Load<shell::MDImain>(false).muFileExportPdf_Click();
              Settle();
          }));
    const QString png = QDir(folder.path()).filePath(QStringLiteral("road.png"));
    dialogs.fileAnswers.push_back(png);
    dialogs.filterAnswers.push_back(4);
    Print("png", Ms([&] {
              Load<shell::MDImain>(false).mnuFileExportImg_Click();
              Settle();
          }));
    if (!QFile::exists(pdf) || !QFile::exists(png)) {
        std::fprintf(stderr, "an export is missing: %s\n", qPrintable(dialogs.MessageLog().join("; ")));
        return 1;
    }

    // The project saved, and opened again as a new run of the program does.
    const QString project = QDir(folder.path()).filePath(QStringLiteral("road.ztv"));
    dialogs.fileAnswers.push_back(project);
    if (!shell::SaveTemplateAs()) return 1;
    PaintCount reopenedPaints;
    Print("template_reopen", Ms([&] {
              platform::FormRegistry::Instance().DiscardAll();
              QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
              shell::StartProgram(project);
              auto& reopened = Load<graph::frmGraph>(false);
              DesignerUi(reopened).MSChart1->installEventFilter(&reopenedPaints);
              UntilChartPainted(reopenedPaints);
          }));
    if (!Load<graph::frmGraph>(false).isVisible() || DesignerUi(Load<graph::frmGraph>(false)).MSChart1->Chart().RowCount() != kRows) {
        std::fprintf(stderr, "the project did not reopen: %s\n", qPrintable(dialogs.MessageLog().join("; ")));
        return 1;
    }

    const double file = static_cast<double>(QFile(csv).size());
    std::printf("ROAD peak_MiB %.1f\n", static_cast<double>(ProcessMemory("VmHWM:") - before) / 1048576.0);
    std::printf("ROAD file_MiB %.1f\n", file / 1048576.0);
    std::printf("ROAD peak_per_file %.2f\n", static_cast<double>(ProcessMemory("VmHWM:") - before) / file);
    std::fflush(stdout);

    platform::FormRegistry::Instance().DiscardAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::SetClipboard(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* path = Option(argc, argv, "--write-csv=")) return WriteCsv(QString::fromLocal8Bit(path)) ? 0 : 1;
    const char* csv = Option(argc, argv, "--csv=");
    if (!csv) {
        std::fprintf(stderr, "usage: bench_road --csv=FILE | --write-csv=FILE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return Road(QString::fromLocal8Bit(csv));
}
