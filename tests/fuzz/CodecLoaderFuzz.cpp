// libFuzzer entry for the image codec bridge's loading: a file of any bytes
// is loaded as a picture (any format Qt reads, TIFF through libtiff) and
// turned into a 32-bit device-independent bitmap. Nothing may read outside
// its buffer; a loaded picture has the size of its bitmap.
#include "platform/gdi/GdiPlus.h"

#include "PictureFuzzing.h"
#include "ScratchFile.h"

#include <QGuiApplication>
#include <cstdlib>

namespace gp = platform::gdiplus;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartPictureFuzzing<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QString path = ScratchFile(data, size);
    std::unique_ptr<gp::GpImage> image;
    if (gp::GdipLoadImageFromFile(path, image) != gp::Status::Ok || !image) return 0;
    std::unique_ptr<platform::gdi::Bitmap> bitmap;
    if (gp::GdipCreateHBITMAPFromBitmap(*image, bitmap, 0) != gp::Status::Ok) return 0;
    if (!bitmap || bitmap->Width() != image->Width() || bitmap->Height() != image->Height()) std::abort();
    return 0;
}
