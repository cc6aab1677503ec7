#pragma once
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/Picture.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUuid>
#include <cstdint>

namespace imaging {

class cDIB;

// Format codes of SaveDIBGdiPlus.
enum ImageFormatCode : int32_t { kFormatGif = 0, kFormatJpeg = 1, kFormatPng = 2, kFormatTiff = 3 };

// The MIME type of a format code; empty for a code outside 0 to 3.
QString MimeTypeOf(int32_t formatCode);

// The encoder parameters of a format: the quality for JPEG, compression
// then colour depth for TIFF, none for GIF and PNG. The values point at
// the arguments, which must outlive the block.
platform::gdiplus::EncoderParameters EncoderParametersFor(int32_t formatCode, const uint32_t& quality,
                                                          const uint32_t& compression,
                                                          const uint32_t& colorDepth);

// Writes the bitmap as GIF, JPEG, PNG or TIFF (format code 0 to 3).
// Answers whether the file was written; a failure leaves an existing file
// as it was. Quality reaches JPEG only, colour depth and compression TIFF
// only (24 and 6, no compression, are what TIFF takes).
bool SaveDIBGdiPlus(const cDIB& dib, const QString& fileName, int32_t formatCode, int32_t quality,
                    int32_t colorDepth, int32_t compression);
// The same of an opaque image: the very file SaveDIBGdiPlus writes of a
// bitmap of its pixels (the fourth byte of a pixel plays no part).
bool SaveImageGdiPlus(const QImage& image, const QString& fileName, int32_t formatCode, int32_t quality,
                      int32_t colorDepth, int32_t compression);

// The JPEG file SaveDIBGdiPlus writes of the bitmap at that quality (0 to
// 100), in memory; empty when it cannot be made.
QByteArray JpegOfDIB(const cDIB& dib, int32_t quality);
// The same of an opaque image: the very file JpegOfDIB makes of a bitmap
// of its pixels (the fourth byte of a pixel plays no part).
QByteArray JpegOfImage(const QImage& image, int32_t quality);

// Any picture file the codecs read, as a 32-bit bitmap picture whose
// transparent areas are black; an empty picture when it cannot be read.
platform::gdi::Picture LoadPictureGdiPlus(const QString& fileName);

// The encoder for the MIME type (case ignored): its class identifier and
// its position in the encoder list, counted from 1; -1, leaving clsid as
// it was, when there is none.
int32_t GetEncoderClsid(const QString& mimeType, QUuid& clsid);

// A GUID from its text form ("{xxxxxxxx-...}"); the null GUID when the
// text is none.
QUuid GuidFromString(const QString& text);

// The zero-ended UTF-16 text at the address; empty for none.
QString StringFromPointer(const char16_t* address);

// The imaging module's end: shuts its codec token down (when it has one)
// and releases its shared image objects.
void ShutdownImaging();

}  // namespace imaging
