#include "platform/gdi/ImageEncoders.h"
#include "platform/picture/PictureReading.h"

#include <QFile>
#include <unistd.h>
#include <vector>

#include <tiffio.h>

namespace platform::gdiplus::encoders {

bool WriteTiff(const GpImage& image, int fd, const QString& name) {
    TIFF* tif = TIFFFdOpen(fd, QFile::encodeName(name).constData(), "w");
    if (!tif) {
        ::close(fd);
        return false;
    }
    const auto width = static_cast<uint32_t>(image.Width());
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width) && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, image.Height()) &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3) &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE) &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int y = 0; ok && y < image.Height(); ++y) {
        const uint8_t* p = image.Row(y);
        for (uint32_t x = 0; x < width; ++x, p += 4) {
            row[3 * x] = p[2];
            row[3 * x + 1] = p[1];
            row[3 * x + 2] = p[0];
        }
        ok = TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) == 1;
    }
    ok = ok && TIFFFlush(tif) == 1;
    TIFFClose(tif);
    return ok;
}

QImage ReadTiff(int fd, const QString& name) {
    // libtiff closes what it is given: a copy of the descriptor, read from the start.
    const int own = ::dup(fd);
    if (own < 0) return {};
    if (::lseek(own, 0, SEEK_SET) != 0) {
        ::close(own);
        return {};
    }
    TIFF* tif = TIFFFdOpen(own, QFile::encodeName(name).constData(), "r");
    if (!tif) {
        ::close(own);
        return {};
    }
    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    // libtiff hands colours with their alpha already multiplied in: the
    // image says so, or its colours would be darkened by the alpha twice
    // when it is composed. A file without extra samples has no alpha at all
    // and needs no composing.
    uint16_t extraSamples = 0;
    uint16_t* extraTypes = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraSamples, &extraTypes);
    const bool hasAlpha = extraSamples > 0;
    // libtiff packs a pixel as R, G, B, A from the lowest byte up, which is
    // the byte order of Qt's RGBA8888 formats: the picture is decoded
    // straight into the image. A layout libtiff cannot turn into colours is
    // refused before anything is allocated.
    char why[1024] = {};
    QImage image;
    // A TIFF of a few bytes may claim a picture of billions of pixels: it
    // is held to the limit every picture is held to.
    if (width <= 65535 && height <= 65535 && PictureFits(width, height) && TIFFRGBAImageOK(tif, why))
        image = QImage(static_cast<int>(width), static_cast<int>(height),
                       hasAlpha ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBX8888);
    if (!image.isNull() &&
        !TIFFReadRGBAImageOriented(tif, width, height, reinterpret_cast<uint32_t*>(image.bits()), ORIENTATION_TOPLEFT, 0))
        image = QImage();
    TIFFClose(tif);
    if (!image.isNull())
        image.convertTo(hasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

}  // namespace platform::gdiplus::encoders
