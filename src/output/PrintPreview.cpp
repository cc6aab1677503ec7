#include "output/PrintPreview.h"

#include "output/frmGraphPrint.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/PictureBox.h"

#include <cmath>

namespace output {

void ShowPrintPreview(const QImage& page) {
    auto& preview = platform::Load<frmGraphPrint>(false);
    preview.picBackUp->SetPicture(page);
    // The hidden box keeps whole inches of the page (1400 twips to an inch
    // down, 1440 across); the page it prints is its picture, whole.
    using namespace platform::units;
    const double widthInches = std::floor(page.width() / double(kPixelsPerInch));
    const double heightInches = std::floor(page.height() / double(kPixelsPerInch));
    preview.picBackUp->resize(TwipsToPixels(widthInches * 1440), TwipsToPixels(heightInches * 1400));
    preview.Show();
}

}  // namespace output
