/*
 * Loads the preview form, gives it the page and only then calls Show, so the picture is set
 * beforehand.
 */
#include "output/PrintPreview.h"

#include "output/frmGraphPrint.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/PictureBox.h"

namespace output {

void ShowPrintPreview(const QImage& page) {
    auto& preview = platform::Load<frmGraphPrint>(false);
    preview.picBackUp->SetPicture(page);
    preview.Show();
}

}  // namespace output
