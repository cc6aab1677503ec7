#pragma once
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace testing_support {

// The PDF printer that scripts/test-printer.sh starts (through
// scripts/test-services.sh): a CUPS scheduler of its own whose default
// printer writes each job as a PDF file into a folder.
struct PdfPrinter {
    QString server;  // the scheduler's socket
    QString output;  // the folder the printed files land in
};

// The printer when its scheduler answers; nothing, with the reason in
// `why`, otherwise. Points this process's printing at it (CUPS_SERVER), so
// call it before anything asks for a printer.
std::optional<PdfPrinter> RunningPdfPrinter(QString* why);

// The printer held for one test while it lives, so tests printing side by
// side each find their own file.
class PrinterTurn {
public:
    explicit PrinterTurn(const PdfPrinter& printer);
    bool Held() const { return held_; }

private:
    QLockFile lock_;
    bool held_ = false;
};

// The PDF files in the printer's folder, by name.
QStringList PrintedFiles(const PdfPrinter& printer);

// What pdfinfo says of the first PDF that appears in the folder beside
// `before` and reads whole, waiting at most `seconds`; empty when none did.
QString AwaitPrintedPdf(const PdfPrinter& printer, const QStringList& before, int seconds = 90);

}  // namespace testing_support
