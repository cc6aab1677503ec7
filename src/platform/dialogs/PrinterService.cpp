/*
 * Turns the numbers of a print job into Qt page settings and draws its picture, so that different
 * printer services read a job alike. Printers() hands out the current service from the slot that
 * SetPrinterService fills. A service gets the paper from PictureInches and PaperForCode, the lie
 * of the sheet from SheetOrientation, and then paints each page with PaintPictureAtOrigin. An
 * empty optional means that the job has to be refused.
 */
#include "platform/dialogs/PrinterService.h"

#include "platform/dialogs/QtPrinterService.h"
#include "platform/geometry/Units.h"
#include "platform/runtime/ReplaceableService.h"

#include <QPainter>

namespace platform {

using PrinterSlot = ReplaceableService<PrinterService, QtPrinterService>;

PrinterService& Printers() { return PrinterSlot::Current(); }

void SetPrinterService(PrinterService* service) { PrinterSlot::Install(service); }

namespace {

constexpr int kCustomPaper = 256;

}  // namespace

std::optional<QPageSize> PaperForCode(int code, QSizeF customInches) {
    switch (code) {
    case 8: return QPageSize(QPageSize::A3);
    case 9: return QPageSize(QPageSize::A4);
    // The printer numbers 12 and 13 are the Japanese B sizes.
    case 12: return QPageSize(QPageSize::JisB4);
    case 13: return QPageSize(QPageSize::JisB5);
    case kCustomPaper:
        if (customInches.isEmpty()) return std::nullopt;
        // The paper is kept standing and SheetOrientation turns it back: a picture of 960 by 480
        // pixels is 10 by 5 inches, becomes a paper of 5 by 10, and is then laid as landscape.
        if (customInches.width() > customInches.height()) customInches.transpose();
        return QPageSize(customInches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    default: return std::nullopt;
    }
}

std::optional<QPageLayout::Orientation> OrientationForCode(int code) {
    switch (code) {
    case 1: return QPageLayout::Portrait;
    case 2: return QPageLayout::Landscape;
    default: return std::nullopt;
    }
}

std::optional<QPageLayout::Orientation> SheetOrientation(const PrintJob& job) {
    const std::optional<QPageLayout::Orientation> chosen = OrientationForCode(job.orientation);
    // The orientation number is checked even for the picture's own paper, which then ignores its
    // value: a number other than 1 or 2 still gives nothing.
    if (!chosen || job.paperSize != kCustomPaper) return chosen;
    return job.picture.width() > job.picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int ResolutionForQuality(int quality) {
    if (quality > 0) return quality;
    switch (quality) {
    case -1: return 75;
    case -2: return 150;
    case -3: return 300;
    case -4: return 600;
    default: return 0;
    }
}

QSizeF PictureInches(const QImage& picture) {
    return QSizeF(picture.width(), picture.height()) / units::kPixelsPerInch;
}

void PaintPictureAtOrigin(QPainter& painter, const QImage& picture, double dotsPerInchX, double dotsPerInchY) {
    // Scaled by the ratio of the resolutions, so a device of the screen's
    // resolution takes the picture pixel for pixel.
    const double scaleX = dotsPerInchX / units::kPixelsPerInch;
    const double scaleY = dotsPerInchY / units::kPixelsPerInch;
    painter.drawImage(QRectF(0, 0, picture.width() * scaleX, picture.height() * scaleY), picture);
}

}  // namespace platform
