/*
 * Converts 32-bit DIBs and QImages to GIF, JPEG, PNG or TIFF files or to JPEG bytes, and loads
 * picture files back as bitmaps. Both save paths check their source and format code, wrap the
 * pixels in a GpImage and meet in SaveGpImage, which goes from format code to MIME type to encoder
 * and hands that encoder its parameter block. The in-memory JPEG paths need no encoder search and
 * go straight to JpegBytes. ShutdownImaging clears the codec token and the shared objects kept in
 * Globals.
 */
#include "imaging/GdiPlusBridge.h"

#include "imaging/Globals.h"
#include "imaging/cDIB.h"
#include "platform/gdi/ImageEncoders.h"

#include <vector>

namespace imaging {

using namespace platform::gdiplus;

QString MimeTypeOf(int32_t formatCode) {
    switch (formatCode) {
    case kFormatGif: return QStringLiteral("image/gif");
    case kFormatJpeg: return QStringLiteral("image/jpeg");
    case kFormatPng: return QStringLiteral("image/png");
    case kFormatTiff: return QStringLiteral("image/tiff");
    // The empty answer is how the save functions recognise a code outside the enum.
    default: return {};
    }
}

EncoderParameters EncoderParametersFor(int32_t formatCode, const uint32_t& quality, const uint32_t& compression,
                                       const uint32_t& colorDepth) {
    // The value comes in by reference because its address is stored: a by-value copy would be gone
    // as soon as the lambda returned.
    auto parameter = [](const QUuid& category, const uint32_t& value) {
        return EncoderParameter{category, 1, EncoderParameterValueTypeLong, &value};
    };
    EncoderParameters block;
    if (formatCode == kFormatJpeg) {
        block.Count = 1;
        block.Parameter[0] = parameter(EncoderQuality, quality);
    } else if (formatCode == kFormatTiff) {
        block.Count = 2;
        block.Parameter[0] = parameter(EncoderCompression, compression);
        block.Parameter[1] = parameter(EncoderColorDepth, colorDepth);
    }
    return block;
}

namespace {

// The image without its alpha, as a bitmap of its pixels has none.
GpImage Opaque(const QImage& image) {
    return GpImage(image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32));
}

bool SaveGpImage(const GpImage& image, const QString& fileName, int32_t formatCode, int32_t quality,
                 int32_t colorDepth, int32_t compression) {
    QUuid clsid;
    // Encoder positions count from 1, so a negative result alone means that no encoder was found.
    if (GetEncoderClsid(MimeTypeOf(formatCode), clsid) < 0) return false;
    // Named copies are needed because the parameter block stores their addresses, which must stay
    // valid until the save call returns.
    const auto q = static_cast<uint32_t>(quality);
    const auto c = static_cast<uint32_t>(compression);
    const auto d = static_cast<uint32_t>(colorDepth);
    const EncoderParameters parameters = EncoderParametersFor(formatCode, q, c, d);
    return GdipSaveImageToFile(image, fileName, clsid, &parameters) == Status::Ok;
}

}  // namespace

bool SaveDIBGdiPlus(const cDIB& dib, const QString& fileName, int32_t formatCode, int32_t quality,
                    int32_t colorDepth, int32_t compression) {
    if (MimeTypeOf(formatCode).isEmpty() || !dib.hDIB()) return false;
    std::unique_ptr<GpImage> image;
    const auto header = platform::gdi::MakeInfoHeader(dib.Width(), dib.Height(), 32);
    if (GdipCreateBitmapFromGdiDib(header, dib.lpBits(), image) != Status::Ok) return false;
    const bool saved = SaveGpImage(*image, fileName, formatCode, quality, colorDepth, compression);
    GdipDisposeImage(image);
    return saved;
}

bool SaveImageGdiPlus(const QImage& image, const QString& fileName, int32_t formatCode, int32_t quality,
                      int32_t colorDepth, int32_t compression) {
    if (MimeTypeOf(formatCode).isEmpty() || image.isNull()) return false;
    return SaveGpImage(Opaque(image), fileName, formatCode, quality, colorDepth, compression);
}

QByteArray JpegOfDIB(const cDIB& dib, int32_t quality) {
    // Qualities 0 and 100 are both accepted; anything outside gives empty bytes before an image is
    // created.
    if (!dib.hDIB() || quality < 0 || quality > 100) return {};
    std::unique_ptr<GpImage> image;
    if (GdipCreateBitmapFromGdiDib(platform::gdi::MakeInfoHeader(dib.Width(), dib.Height(), 32), dib.lpBits(),
                                   image) != Status::Ok)
        return {};
    QByteArray bytes = platform::gdiplus::encoders::JpegBytes(*image, quality);
    GdipDisposeImage(image);
    return bytes;
}

QByteArray JpegOfImage(const QImage& image, int32_t quality) {
    if (image.isNull() || quality < 0 || quality > 100) return {};
    return platform::gdiplus::encoders::JpegBytes(Opaque(image), quality);
}

platform::gdi::Picture LoadPictureGdiPlus(const QString& fileName) {
    std::unique_ptr<GpImage> image;
    GdipLoadImageFromFile(fileName, image);
    std::unique_ptr<platform::gdi::Bitmap> bitmap;
    // The load's status is not read: a filled image pointer decides whether a bitmap is made, and
    // the dispose status below whether a picture is returned.
    if (image) GdipCreateHBITMAPFromBitmap(*image, bitmap, 0);
    if (GdipDisposeImage(image) != Status::Ok) return {};
    return platform::gdi::Picture::FromBitmap(std::move(bitmap));
}

int32_t GetEncoderClsid(const QString& mimeType, QUuid& clsid) {
    uint32_t count = 0, size = 0;
    // The first call gives the count that sizes the array, the second fills it; a zero size counts
    // as failure.
    if (GdipGetImageEncodersSize(&count, &size) != Status::Ok || size == 0) return -1;
    std::vector<ImageCodecInfo> encoders(count);
    if (GdipGetImageEncoders(count, size, encoders.data()) != Status::Ok) return -1;
    for (uint32_t i = 0; i < count; ++i) {
        if (StringFromPointer(encoders[i].MimeType).compare(mimeType, Qt::CaseInsensitive) == 0) {
            clsid = encoders[i].Clsid;
            return static_cast<int32_t>(i + 1);
        }
    }
    return -1;
}

QUuid GuidFromString(const QString& text) { return QUuid::fromString(text); }

QString StringFromPointer(const char16_t* address) {
    if (!address) return {};
    return QString::fromUtf16(address);
}

void ShutdownImaging() {
    if (gImagingToken != 0) GdiplusShutdown(gImagingToken);
    // Zeroing the token keeps a second call from shutting it down again. The resets drop only
    // these references, so an object still shared elsewhere lives on.
    gImagingToken = 0;
    gImagingFilter.reset();
    gImagingDither.reset();
    gImagingPal.reset();
    gImagingSave.reset();
}

}  // namespace imaging
