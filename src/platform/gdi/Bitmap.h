#pragma once
#include "platform/gdi/GdiTypes.h"

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gdi {

// A device-independent bitmap in memory (a DIB section): rows stored
// bottom row first, each padded to whole 32-bit words, at 1, 4, 8, 16
// (5-5-5), 24 or 32 bits per pixel; the indexed depths carry a colour
// table. Coordinates given to drawing functions count rows from the top,
// as on a device.
class Bitmap {
public:
    // The largest pixel memory a bitmap may have: the header records its
    // size in a signed 32-bit field.
    static constexpr int64_t kMaxBytes = INT32_MAX;

    // A bitmap of the header's size and depth, all bytes 0, with the colour
    // table given (missing entries are black). Nothing when the size is not
    // positive or too large, the depth is not one of the six, or the memory
    // cannot be had.
    static std::unique_ptr<Bitmap> CreateDIBSection(const BITMAPINFOHEADER& header,
                                                    std::vector<RGBQUAD> colorTable = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    int64_t Stride() const { return stride_; }
    int64_t SizeInBytes() const { return stride_ * height_; }

    uint8_t* Bits() { return bits_.get(); }
    const uint8_t* Bits() const { return bits_.get(); }
    // Stored row y, 0 being the bottom row.
    uint8_t* StoredRow(int y) { return bits_.get() + stride_ * y; }
    const uint8_t* StoredRow(int y) const { return bits_.get() + stride_ * y; }
    // The row `yTop` rows below the top.
    const uint8_t* RowFromTop(int yTop) const { return StoredRow(height_ - 1 - yTop); }

    const std::vector<RGBQUAD>& ColorTable() const { return colorTable_; }

    // The colour of pixel x of the row `yTop` rows below the top. The
    // fourth byte is the pixel's own at 32 bits and 0 at other depths.
    RGBQUAD Colour(int x, int yTop) const;

private:
    Bitmap() = default;
    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 0;
    int64_t stride_ = 0;
    // Cleared memory straight from the system, so a new bitmap costs no
    // pass over its pixels; large blocks are asked for in huge pages,
    // which spares the system most of its page faults on a page-sized
    // picture.
    struct Release {
        size_t size;  // 0: from calloc; else the mapping's length
        void operator()(uint8_t* p) const;
    };
    static std::unique_ptr<uint8_t[], Release> AllocateCleared(size_t size);
    std::unique_ptr<uint8_t[], Release> bits_;
    std::vector<RGBQUAD> colorTable_;
};

// The header of a bitmap of that size and depth, rows bottom row first.
BITMAPINFOHEADER MakeInfoHeader(int32_t width, int32_t height, uint16_t bitsPerPixel);

// Qt's view of a bitmap: indexed depths become an indexed image with the
// colour table, the others 32-bit RGB.
QImage ToQImage(const Bitmap& bitmap);
// A 32-bit bitmap of the image's pixels (alpha dropped); nothing for a
// null image.
std::unique_ptr<Bitmap> FromQImage(const QImage& image);

}  // namespace platform::gdi
