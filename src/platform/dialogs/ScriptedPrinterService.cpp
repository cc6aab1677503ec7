/*
 * Checks a job's numbers with the shared printer functions and paints its pages into images
 * instead of sending them to a device. A refusal adds its reason to the list and leaves the
 * documents untouched. The page resolution comes from the service's dotsPerInch, not from the
 * job's quality.
 */
#include "platform/dialogs/ScriptedPrinterService.h"

#include <QPainter>
#include <cmath>

namespace platform {

bool ScriptedPrinterService::Print(const PrintJob& job, QString* failure) {
    const auto fail = [this, failure](const QString& why) {
        refusals.push_back(why);
        if (failure) *failure = why;
        return false;
    };
    if (noPrinter) return fail(QStringLiteral("There is no default printer."));
    const std::optional<QPageSize> paper = PaperForCode(job.paperSize, PictureInches(job.picture));
    if (!paper) return fail(QStringLiteral("The printer does not take the paper size %1.").arg(job.paperSize));
    const std::optional<QPageLayout::Orientation> orientation = SheetOrientation(job);
    if (!orientation)
        return fail(QStringLiteral("The printer does not take the orientation %1.").arg(job.orientation));

    Document document{job, paper->size(QPageSize::Inch), {}};
    // The paper arrives standing, so landscape swaps its sides: 5 by 10 inches becomes 10 by 5,
    // which at 96 dots per inch is a sheet of 960 by 480 pixels.
    if (*orientation == QPageLayout::Landscape) document.paperInches.transpose();
    const QSize pixels(static_cast<int>(std::lround(document.paperInches.width() * dotsPerInch)),
                       static_cast<int>(std::lround(document.paperInches.height() * dotsPerInch)));
    for (int page = 0; page < job.pages; ++page) {
        QImage sheet(pixels, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        PaintPictureAtOrigin(painter, job.picture, dotsPerInch, dotsPerInch);
        // The painter has to let go of the sheet before the image is moved into the document.
        painter.end();
        document.pages.push_back(std::move(sheet));
    }
    documents.push_back(std::move(document));
    return true;
}

}  // namespace platform
