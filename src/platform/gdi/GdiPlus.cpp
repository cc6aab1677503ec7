/*
 * Gives the program a small GDI+ style interface for pictures: listing encoders, wrapping or
 * loading an image, saving it and turning it into a bitmap. An image either borrows a caller's
 * bottom-up 32-bit rows or owns a converted QImage, and Row hides the difference by counting rows
 * from the top. Saving looks up the encoder by its class id in one static table, checks the
 * parameters and lets the chosen writer fill a replacement file. Results come back as Status
 * values, and output images and bitmaps are assigned only on success.
 */
#include "platform/gdi/GdiPlus.h"

#include "platform/gdi/FileReplace.h"
#include "platform/gdi/ImageEncoders.h"
#include "platform/picture/PictureReading.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <unistd.h>

namespace platform::gdiplus {

const QUuid EncoderQuality = QUuid::fromString(u"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}");
const QUuid EncoderCompression = QUuid::fromString(u"{E09D739D-CCD4-44EE-8EBA-3FBF8BE4FC58}");
const QUuid EncoderColorDepth = QUuid::fromString(u"{66087055-AD66-4C7C-9A18-38A2310B8337}");

namespace {

enum class Format { Jpeg, Gif, Tiff, Png };

// Pairs what callers are shown with the tag that picks the writer, so a Clsid match in
// GdipSaveImageToFile also settles which encoder runs.
struct Encoder {
    ImageCodecInfo info;
    Format format;
};

const std::array<Encoder, 4>& Encoders() {
    static const std::array<Encoder, 4> list = {{
        {{QUuid::fromString(u"{557CF401-1A04-11D3-9A73-0000F81EF32E}"),
          QUuid::fromString(u"{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}"), u"JPEG Codec", u"",
          u"JPEG", u"*.JPG;*.JPEG;*.JPE;*.JFIF", u"image/jpeg", 0, 1},
         Format::Jpeg},
        {{QUuid::fromString(u"{557CF402-1A04-11D3-9A73-0000F81EF32E}"),
          QUuid::fromString(u"{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}"), u"GIF Codec", u"", u"GIF",
          u"*.GIF", u"image/gif", 0, 1},
         Format::Gif},
        {{QUuid::fromString(u"{557CF405-1A04-11D3-9A73-0000F81EF32E}"),
          QUuid::fromString(u"{B96B3CB1-0728-11D3-9D7B-0000F81EF32E}"), u"TIFF Codec", u"",
          u"TIFF", u"*.TIF;*.TIFF", u"image/tiff", 0, 1},
         Format::Tiff},
        {{QUuid::fromString(u"{557CF406-1A04-11D3-9A73-0000F81EF32E}"),
          QUuid::fromString(u"{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}"), u"PNG Codec", u"", u"PNG",
          u"*.PNG", u"image/png", 0, 1},
         Format::Png},
    }};
    return list;
}

// Starts at 1 so that the first token differs from zero; atomic, so startups on several threads
// draw different ones.
std::atomic<uintptr_t> nextToken{1};

// The one-long value of the parameter of that category: Ok with `found`
// false when the list does not carry it, InvalidParameter when it carries
// it in another form.
Status LongParameter(const EncoderParameters* parameters, const QUuid& category, bool& found,
                     uint32_t& value) {
    // Only `found` is reset: `value` stays untouched when the category is absent, which lets
    // callers preload their default.
    found = false;
    if (!parameters) return Status::Ok;
    // Count comes from the caller and bounds the loop, so it must not exceed the array it indexes.
    if (parameters->Count > parameters->Parameter.size()) return Status::InvalidParameter;
    // The scan goes on after a match: of two entries with one category the later value wins, and a
    // malformed later one still fails the call.
    for (uint32_t k = 0; k < parameters->Count; ++k) {
        const EncoderParameter& p = parameters->Parameter[k];
        if (p.Guid != category) continue;
        if (p.NumberOfValues != 1 || p.Type != EncoderParameterValueTypeLong || !p.Value)
            return Status::InvalidParameter;
        std::memcpy(&value, p.Value, sizeof value);
        found = true;
    }
    return Status::Ok;
}

}  // namespace

Status GdiplusStartup(uintptr_t* token, const GdiplusStartupInput& input) {
    if (!token) return Status::InvalidParameter;
    if (input.GdiplusVersion != 1) return Status::InvalidParameter;
    *token = nextToken++;
    return Status::Ok;
}

// The token is ignored: no function here checks that startup ran, and there is no state tied to
// it.
void GdiplusShutdown(uintptr_t) {}

// Both target formats have four bytes a pixel with colours not premultiplied, which the blend in
// GdipCreateHBITMAPFromBitmap relies on. Members initialise in declaration order, so owned_ must
// be declared before those read from it.
GpImage::GpImage(QImage owned)
    : owned_(owned.hasAlphaChannel() ? owned.convertToFormat(QImage::Format_ARGB32)
                                     : owned.convertToFormat(QImage::Format_RGB32)),
      width_(owned_.width()),
      height_(owned_.height()),
      hasAlpha_(owned_.hasAlphaChannel()) {}

// The bits are borrowed, not copied: the caller's buffer must outlive the image.
GpImage::GpImage(const uint8_t* bottomUpBits, int width, int height)
    : bits_(bottomUpBits), width_(width), height_(height) {}

const uint8_t* GpImage::Row(int y) const {
    // Row 0 is the top, stored last: with height 3 and width 2 it begins at byte (3 - 1 - 0) * 2 *
    // 4 = 16. The cast comes first so that the product is formed in 64 bits.
    if (bits_) return bits_ + static_cast<int64_t>(height_ - 1 - y) * width_ * 4;
    return owned_.constScanLine(y);
}

Status GdipGetImageEncodersSize(uint32_t* numEncoders, uint32_t* size) {
    if (!numEncoders || !size) return Status::InvalidParameter;
    *numEncoders = static_cast<uint32_t>(Encoders().size());
    *size = static_cast<uint32_t>(Encoders().size() * sizeof(ImageCodecInfo));
    return Status::Ok;
}

Status GdipGetImageEncoders(uint32_t numEncoders, uint32_t size, ImageCodecInfo* encoders) {
    // The count must match exactly, while the buffer may be larger than needed.
    if (!encoders || numEncoders != Encoders().size() || size < numEncoders * sizeof(ImageCodecInfo))
        return Status::InvalidParameter;
    for (uint32_t i = 0; i < numEncoders; ++i) encoders[i] = Encoders()[i].info;
    return Status::Ok;
}

Status GdipCreateBitmapFromGdiDib(const gdi::BITMAPINFOHEADER& header, const void* bits,
                                  std::unique_ptr<GpImage>& image) {
    // A negative height, which marks a top-down DIB, is refused because Row assumes bottom-up
    // storage.
    if (!bits || header.biWidth <= 0 || header.biHeight <= 0) return Status::InvalidParameter;
    if (header.biBitCount != 32 || header.biCompression != 0) return Status::NotImplemented;
    image = std::make_unique<GpImage>(static_cast<const uint8_t*>(bits), header.biWidth, header.biHeight);
    return Status::Ok;
}

Status GdipSaveImageToFile(const GpImage& image, const QString& path, const QUuid& encoderClsid,
                           const EncoderParameters* parameters) {
    const auto& list = Encoders();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const Encoder& e) { return e.info.Clsid == encoderClsid; });
    if (it == list.end() || path.isEmpty()) return Status::InvalidParameter;

    bool found = false;
    uint32_t quality = 75;
    if (it->format == Format::Jpeg) {
        // The value is unsigned, so a caller's -1 reads as 4294967295 and fails the upper bound.
        if (LongParameter(parameters, EncoderQuality, found, quality) != Status::Ok || quality > 100)
            return Status::InvalidParameter;
    }
    if (it->format == Format::Tiff) {
        // The defaults are the one accepted combination, so a save without parameters passes.
        uint32_t compression = EncoderValueCompressionNone, depth = 24;
        if (LongParameter(parameters, EncoderCompression, found, compression) != Status::Ok ||
            LongParameter(parameters, EncoderColorDepth, found, depth) != Status::Ok)
            return Status::InvalidParameter;
        // Only the form the program writes: 24 bits, uncompressed.
        if (compression != EncoderValueCompressionNone || depth != 24) return Status::NotImplemented;
    }

    const bool saved = gdi::ReplaceFileByDescriptor(path, [&](int fd) {
        switch (it->format) {
        case Format::Jpeg: return encoders::WriteJpeg(image, fd, static_cast<int>(quality));
        case Format::Png: return encoders::WritePng(image, fd);
        case Format::Gif: return encoders::WriteGif(image, fd);
        case Format::Tiff: return encoders::WriteTiff(image, fd);
        }
        ::close(fd);
        // Reached only for a format outside the switch; the callback must close its descriptor, as
        // the writers do otherwise.
        return false;
    });
    return saved ? Status::Ok : Status::Win32Error;
}

Status GdipLoadImageFromFile(const QString& path, std::unique_ptr<GpImage>& image) {
    if (!QFile::exists(path)) return Status::FileNotFound;
    PictureReadOptions options;
    options.fallback = [&path](int fd, const PictureWatch& stopped) { return encoders::ReadTiff(fd, path, stopped); };
    PictureRead read = ReadPictureFile(path, options);
    // Tested before the null image, so that an oversized picture is not reported as an unknown
    // format.
    if (read.problem == PictureProblem::TooLarge) return Status::OutOfMemory;
    if (read.image.isNull()) return Status::UnknownImageFormat;
    image = std::make_unique<GpImage>(std::move(read.image));
    return Status::Ok;
}

Status GdipCreateHBITMAPFromBitmap(const GpImage& image, std::unique_ptr<gdi::Bitmap>& bitmap,
                                   uint32_t background) {
    auto result = gdi::Bitmap::CreateDIBSection(gdi::MakeInfoHeader(image.Width(), image.Height(), 32));
    if (!result) return Status::OutOfMemory;
    const uint32_t bgAlpha = background >> 24;
    const uint32_t bg[3] = {background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF};
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* in = image.Row(y);
        // Stored row 0 is the bottom one, so the image's top row goes to the highest index.
        uint8_t* out = result->StoredRow(image.Height() - 1 - y);
        if (!image.HasAlpha()) {
            std::memcpy(out, in, static_cast<size_t>(image.Width()) * 4);
            continue;
        }
        for (int x = 0; x < image.Width(); ++x, in += 4, out += 4) {
            const uint32_t a = in[3];
            for (int c = 0; c < 3; ++c) {
                // Both terms are scaled by 255 * 255; their sum is at most 255 cubed, which fits
                // 32 bits. Colour 200 at alpha 128 over an opaque 100 gives 9766500, rounded to
                // 150. Over a transparent background it gives 100: the result is premultiplied by
                // its alpha.
                const uint32_t mixed = in[c] * a * 255 + bg[c] * bgAlpha * (255 - a);
                out[c] = static_cast<uint8_t>((mixed + 255 * 255 / 2) / (255 * 255));
            }
            out[3] = static_cast<uint8_t>((a * 255 + bgAlpha * (255 - a) + 127) / 255);
        }
    }
    bitmap = std::move(result);
    return Status::Ok;
}

Status GdipDisposeImage(std::unique_ptr<GpImage>& image) {
    if (!image) return Status::InvalidParameter;
    // Leaves the pointer empty, so disposing twice answers InvalidParameter.
    image.reset();
    return Status::Ok;
}

}  // namespace platform::gdiplus
