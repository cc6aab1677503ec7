#pragma once
#include <QImage>

namespace output {

// Opens the print preview on the page, which its caller has just written as
// temp/print1.bmp for the picture control: the window loads, takes the page
// as the picture it prints and shows. Hiding the canvas is the caller's.
void ShowPrintPreview(const QImage& page);

}  // namespace output
