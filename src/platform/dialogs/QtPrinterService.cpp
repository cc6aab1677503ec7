/*
 * Prints a job on the system's default printer through QPrinter. Paper, orientation and resolution
 * are set first, and a refused paper or orientation ends the job before the painter starts a
 * document. Then the same picture is painted once on each page. Failures go through one helper
 * that fills in the reason when the caller wants it.
 */
#include "platform/dialogs/QtPrinterService.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

bool QtPrinterService::Print(const PrintJob& job, QString* failure) {
    const auto fail = [failure](const QString& why) {
        if (failure) *failure = why;
        return false;
    };
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return fail(QStringLiteral("There is no default printer."));
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) return fail(QStringLiteral("The default printer cannot be used."));
    const std::optional<QPageSize> paper = PaperForCode(job.paperSize, PictureInches(job.picture));
    if (!paper || !printer.setPageSize(*paper))
        return fail(QStringLiteral("The printer does not take the paper size %1.").arg(job.paperSize));
    const std::optional<QPageLayout::Orientation> orientation = SheetOrientation(job);
    if (!orientation || !printer.setPageOrientation(*orientation))
        return fail(QStringLiteral("The printer does not take the orientation %1.").arg(job.orientation));
    // The resolution has to be set before the painter begins, and the scale of the picture is
    // later read from the printer's logical resolution.
    if (const int dotsPerInch = ResolutionForQuality(job.quality); dotsPerInch > 0)
        printer.setResolution(dotsPerInch);
    // A document without a page is ended before anything is sent.
    if (job.pages <= 0) return true;

    printer.setDocName(QStringLiteral("Zentrova"));
    QPainter painter;
    if (!painter.begin(&printer)) return fail(QStringLiteral("The printer cannot start the document."));
    for (int page = 0; page < job.pages; ++page) {
        // Beginning the painter already opens the first page, so a job of three pages calls
        // newPage twice.
        if (page > 0 && !printer.newPage()) {
            // Aborting comes before ending the painter, since ending it first would finish the
            // document with the pages painted so far.
            printer.abort();
            painter.end();
            return fail(QStringLiteral("The printer cannot start page %1.").arg(page + 1));
        }
        PaintPictureAtOrigin(painter, job.picture, printer.logicalDpiX(), printer.logicalDpiY());
    }
    // Ending the painter completes the document, so an error can still show up here after every
    // page was painted.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return fail(QStringLiteral("The printer could not print the document."));
    return true;
}

}  // namespace platform
