/*
 * Finds the test printer through two small files in the services folder, then lets tests take
 * turns at it and wait for their output. A test takes its turn, lists the printed files, prints,
 * and passes that list to the wait, which looks for a name not in it.
 */
#include "support/TestPrinter.h"

#include "support/ExternalTool.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace testing_support {

namespace {

QString servicesFolder() {
    const QString dir = qEnvironmentVariable("ZV_TEST_SERVICES_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/zentrova-test-services") : dir;
}

// A missing file and an empty first line both give an empty string, which the caller takes as no
// printer.
QString firstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(file.readLine()).trimmed();
}

}  // namespace

std::optional<PdfPrinter> RunningPdfPrinter(QString* why) {
    const QDir services(servicesFolder());
    PdfPrinter printer{firstLine(services.filePath(QStringLiteral("cups.server"))),
                       firstLine(services.filePath(QStringLiteral("cups.output")))};
    if (printer.server.isEmpty() || printer.output.isEmpty()) {
        *why = QStringLiteral("no printer scheduler was started in %1 (scripts/test-services.sh start, as root)")
                   .arg(services.path());
        return std::nullopt;
    }
    const auto answer = RunTool(QStringLiteral("lpstat"), {QStringLiteral("-h"), printer.server, QStringLiteral("-r")});
    if (!answer || answer->exitCode != 0) {
        *why = QStringLiteral("the printer scheduler on %1 does not answer").arg(printer.server);
        return std::nullopt;
    }
    // Set only once the scheduler has answered, so a failed search leaves the environment as it
    // was.
    qputenv("CUPS_SERVER", QFile::encodeName(printer.server));
    // The scheduler's own default printer, not one a user's settings name.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    return printer;
}

PrinterTurn::PrinterTurn(const PdfPrinter& printer)
    : lock_(QDir(printer.output).filePath(QStringLiteral("../printing.lock"))) {
    // Zero keeps a lock from going stale by age; with the default of 30 seconds, a long print job
    // could lose its turn to another test. The wait is up to four minutes, and Held tells whether
    // it succeeded.
    lock_.setStaleLockTime(0);
    held_ = lock_.tryLock(240 * 1000);
}

QStringList PrintedFiles(const PdfPrinter& printer) {
    return QDir(printer.output).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// Looks at least once, even with `seconds` at 0. A file that pdfinfo cannot read yet is tried
// again on the next round, a quarter of a second later.
QString AwaitPrintedPdf(const PdfPrinter& printer, const QStringList& before, int seconds) {
    const QDeadlineTimer deadline(seconds * 1000);
    do {
        for (const QString& name : PrintedFiles(printer)) {
            if (before.contains(name)) continue;
            // The driver writes the file as it goes: it is done once it reads whole.
            const auto info = RunTool(QStringLiteral("pdfinfo"), {QDir(printer.output).filePath(name)});
            if (info && info->exitCode == 0) return QString::fromUtf8(info->output);
        }
        QThread::msleep(250);
    } while (!deadline.hasExpired());
    return {};
}

}  // namespace testing_support
