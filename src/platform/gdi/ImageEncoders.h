#pragma once
#include "platform/gdi/GdiPlus.h"
#include "platform/picture/PictureReading.h"

#include <QByteArray>
#include <QString>

// The encoders behind GdipSaveImageToFile. Each writes the whole image to
// the descriptor (which it closes) and answers whether it succeeded.
namespace platform::gdiplus::encoders {

bool WriteJpeg(const GpImage& image, int fd, int quality);
// The JPEG file WriteJpeg writes, in memory; empty when it cannot be made.
QByteArray JpegBytes(const GpImage& image, int quality);
bool WritePng(const GpImage& image, int fd);
// Exact colours when the image has 256 or fewer, else each pixel the
// nearest web-safe colour.
bool WriteGif(const GpImage& image, int fd);
// 24 bits per pixel, uncompressed, in one write.
bool WriteTiff(const GpImage& image, int fd);

// Reads a TIFF file, open as `fd` (which stays open), as a 32-bit image
// (its colours premultiplied by its alpha when it has one); a null image
// when it cannot, or when it is larger than a picture may be
// (platform/picture/PictureReading.h). The file's strips are read one at a
// time, with a look at the watch before each: once it says stop, the read
// ends there with a null image.
QImage ReadTiff(int fd, const QString& name, const PictureWatch& stopped = {});

}  // namespace platform::gdiplus::encoders
