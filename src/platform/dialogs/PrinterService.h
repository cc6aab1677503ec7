#pragma once
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace platform {

// One print job on the default printer, in the printer object's numbers.
struct PrintJob {
    // The printer's paper number: 9 A4, 8 A3, 12 B4, 13 B5, 256 a paper
    // of the picture's own size.
    int paperSize = 0;
    int orientation = 0;  // 1 portrait, 2 landscape
    // -1 draft, -2 low, -3 medium, -4 high; a positive number is dots per
    // inch; 0 leaves the printer's own resolution.
    int quality = 0;
    // Drawn at the page's origin at its own size (96 pixels an inch).
    QImage picture;
    // The picture once on each page; 0 or less prints nothing.
    int pages = 0;
};

// The default printer. The program prints through the real one; tests
// install a scripted service that keeps the pages as pictures.
class PrinterService {
public:
    virtual ~PrinterService() = default;
    // Prints the job; false, with the reason in `failure` when given, when
    // there is no printer, the printer refuses a setting or the printing
    // fails. Nothing of a refused job reaches the printer.
    virtual bool Print(const PrintJob& job, QString* failure = nullptr) = 0;
};

PrinterService& Printers();
// Installs a service (not owned); nullptr restores the real printer.
void SetPrinterService(PrinterService* service);

// What every printer service makes of a job's numbers.
//
// The paper of a paper number (the printer codes of the paper sizes);
// nothing for a number no paper has. 256 is a paper of `customInches`,
// defined standing (its shorter side across).
std::optional<QPageSize> PaperForCode(int code, QSizeF customInches);
// 1 portrait, 2 landscape; nothing for any other number.
std::optional<QPageLayout::Orientation> OrientationForCode(int code);
// How the sheet of a job lies: as its orientation says; a sheet of the
// page's own size (256) lies as the page does, so a wide page prints wide
// whatever the orientation. Nothing for an orientation number of no kind.
std::optional<QPageLayout::Orientation> SheetOrientation(const PrintJob& job);
// Dots per inch of a quality number; 0 for the printer's own.
int ResolutionForQuality(int quality);
// The picture's size in inches (96 pixels an inch).
QSizeF PictureInches(const QImage& picture);
// Draws the picture with its top-left corner at the painter's origin at
// its own size on a device of the given resolution.
void PaintPictureAtOrigin(QPainter& painter, const QImage& picture, double dotsPerInchX, double dotsPerInchY);

}  // namespace platform
