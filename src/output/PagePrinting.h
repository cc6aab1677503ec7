#pragma once
#include "platform/dialogs/PrinterService.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

// Printing the page: the steps the print dialog's and the print preview's
// Print buttons share. The picture goes to the default printer on the
// paper size and orientation of the project's page (state/PageSetup.h),
// at the chosen quality, once on each of as many pages as copies were asked
// for, with its top-left corner at the page's origin at its own size.
namespace output {

// The message every failure of the printing steps shows.
inline constexpr char kPrintingErrorText[] = "Error Printing Canvas";
inline constexpr char kPrintingErrorTitle[] = "Printing Error";

// The printer's quality code of a quality text: exactly "Low" -2,
// "Medium" -3, "High" -4; any other text (other case included) 0.
int PrintQualityCode(const QString& text);

// A number typed in a box or held in a global as the printer takes it: a
// 16-bit integer, blanks around it ignored, "." the decimal separator,
// halves rounded to the even neighbour. Nothing for empty text, text that
// is no number and numbers outside -32768..32767.
std::optional<int16_t> PrinterNumber(const QString& text);

// The print job of the picture with the paper size, orientation, quality
// and copies texts; nothing when the paper size, the orientation or the
// copies is no number.
std::optional<platform::PrintJob> PagePrintJob(const QImage& picture, const QString& paperSizeCode,
                                               const QString& orientationCode, const QString& qualityText,
                                               const QString& copiesText);

// Prints the picture on the paper size and orientation of the shared
// globals. True when the printer took it; otherwise "Error Printing
// Canvas" has been shown and nothing was printed.
bool PrintPagePicture(const QImage& picture, const QString& qualityText, const QString& copiesText);

}  // namespace output
