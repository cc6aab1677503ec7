#pragma once
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiTypes.h"

#include <QImage>
#include <QString>
#include <QUuid>
#include <array>
#include <cstdint>
#include <memory>

// The image codec library as the program uses it: start-up and shut-down,
// bitmaps over DIB memory, loading any picture file, and saving through
// encoders chosen by class identifier with parameter lists.
namespace platform::gdiplus {

enum class Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    NotImplemented = 6,
    Win32Error = 7,
    FileNotFound = 10,
    UnknownImageFormat = 13,
};

struct GdiplusStartupInput {
    uint32_t GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    bool SuppressBackgroundThread = false;
    bool SuppressExternalCodecs = false;
};

// Starts the library; the token is non-zero after success.
Status GdiplusStartup(uintptr_t* token, const GdiplusStartupInput& input);
void GdiplusShutdown(uintptr_t token);

// An image: pixels that belong to it (a loaded file) or a view over the
// memory of a 32-bit DIB (which must outlive it).
class GpImage {
public:
    explicit GpImage(QImage owned);  // converted to 32-bit ARGB
    GpImage(const uint8_t* bottomUpBits, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The row `y` rows below the top: four bytes a pixel, blue, green, red,
    // then alpha when HasAlpha() (a DIB's fourth byte is no alpha).
    const uint8_t* Row(int y) const;
    bool HasAlpha() const { return hasAlpha_; }

private:
    QImage owned_;
    const uint8_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
};

// One encoder as the library lists it; texts are addresses of zero-ended
// UTF-16 strings that live as long as the program.
struct ImageCodecInfo {
    QUuid Clsid;
    QUuid FormatID;
    const char16_t* CodecName = nullptr;
    const char16_t* DllName = nullptr;
    const char16_t* FormatDescription = nullptr;
    const char16_t* FilenameExtension = nullptr;
    const char16_t* MimeType = nullptr;
    uint32_t Flags = 0;
    uint32_t Version = 1;
};

// The value types of encoder parameters; the program passes only longs.
inline constexpr uint32_t EncoderParameterValueTypeLong = 4;
// Encoder values for the compression parameter.
inline constexpr uint32_t EncoderValueCompressionLZW = 2;
inline constexpr uint32_t EncoderValueCompressionNone = 6;

struct EncoderParameter {
    QUuid Guid;
    uint32_t NumberOfValues = 0;
    uint32_t Type = 0;
    const void* Value = nullptr;
};

// A parameter list for an encoder: Count parameters (at most two here).
struct EncoderParameters {
    uint32_t Count = 0;
    std::array<EncoderParameter, 2> Parameter{};
};

// The parameter categories the encoders take.
extern const QUuid EncoderQuality;
extern const QUuid EncoderCompression;
extern const QUuid EncoderColorDepth;

Status GdipGetImageEncodersSize(uint32_t* numEncoders, uint32_t* size);
// Copies the encoder list into `encoders` (room for `numEncoders`).
Status GdipGetImageEncoders(uint32_t numEncoders, uint32_t size, ImageCodecInfo* encoders);

// An image over the DIB's memory; only 32-bit uncompressed DIBs.
Status GdipCreateBitmapFromGdiDib(const gdi::BITMAPINFOHEADER& header, const void* bits,
                                  std::unique_ptr<GpImage>& image);

// Writes the image with the encoder named by `encoderClsid`. The target
// is replaced only when the whole file was written; a failed save leaves
// an existing file as it was.
Status GdipSaveImageToFile(const GpImage& image, const QString& path, const QUuid& encoderClsid,
                           const EncoderParameters* parameters);

// Decodes a picture file (BMP, GIF, JPEG, PNG, TIFF, icon).
Status GdipLoadImageFromFile(const QString& path, std::unique_ptr<GpImage>& image);

// A 32-bit bitmap of the image composed over the background (0xAARRGGBB):
// a pixel of alpha a takes a parts of its colour and 255 - a parts of the
// background's colour weighted by the background's alpha.
Status GdipCreateHBITMAPFromBitmap(const GpImage& image, std::unique_ptr<gdi::Bitmap>& bitmap,
                                   uint32_t background);

// Releases an image; InvalidParameter when there is none.
Status GdipDisposeImage(std::unique_ptr<GpImage>& image);

}  // namespace platform::gdiplus
