/*
 * Builds a print job from texts and sends it to the printer. PrintPagePicture takes paper size and
 * orientation from the shared page setup, PagePrintJob converts them and the typed copies through
 * PrinterNumber and the quality through PrintQualityCode, and a failure at any of these steps ends
 * in the same message box.
 */
#include "output/PagePrinting.h"

#include "platform/chart/DataGrid.h"
#include "platform/dialogs/DialogService.h"
#include "state/PageSetup.h"

#include <cmath>
#include <limits>

namespace output {

int PrintQualityCode(const QString& text) {
    if (text == QLatin1String("Low")) return -2;
    if (text == QLatin1String("Medium")) return -3;
    if (text == QLatin1String("High")) return -4;
    return 0;
}

std::optional<int16_t> PrinterNumber(const QString& text) {
    double value = 0;
    if (!platform::chart::ParseCellNumber(text, value)) return std::nullopt;
    // Under the default rounding mode nearbyint turns 2.5 into 2 and 3.5 into 4. The range is
    // checked after rounding and before the cast, which would be undefined outside it: 32767.4
    // passes as 32767, 32767.5 is refused.
    const double whole = std::nearbyint(value);
    if (whole < std::numeric_limits<int16_t>::min() || whole > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(whole);
}

std::optional<platform::PrintJob> PagePrintJob(const QImage& picture, const QString& paperSizeCode,
                                               const QString& orientationCode, const QString& qualityText,
                                               const QString& copiesText) {
    const std::optional<int16_t> paperSize = PrinterNumber(paperSizeCode);
    const std::optional<int16_t> orientation = PrinterNumber(orientationCode);
    const std::optional<int16_t> copies = PrinterNumber(copiesText);
    if (!paperSize || !orientation || !copies) return std::nullopt;
    platform::PrintJob job;
    job.paperSize = *paperSize;
    job.orientation = *orientation;
    // Unlike the three numbers, an unknown quality does not stop the job; it goes out as 0.
    job.quality = PrintQualityCode(qualityText);
    job.picture = picture;
    job.pages = *copies;
    return job;
}

bool PrintPagePicture(const QImage& picture, const QString& qualityText, const QString& copiesText) {
    const state::PageSetup& page = state::Page().Setup();
    const std::optional<platform::PrintJob> job =
        PagePrintJob(picture, page.paperSizeCode, page.paperOrientation, qualityText, copiesText);
    // A page without a picture has nothing to print: a failure too.
    if (job && !picture.isNull() && platform::Printers().Print(*job)) return true;
    platform::MsgBox(QString::fromLatin1(kPrintingErrorText), platform::vbInformation,
                     QString::fromLatin1(kPrintingErrorTitle));
    return false;
}

}  // namespace output
