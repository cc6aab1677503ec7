/*
 * Allocates zeroed pixel memory, reads pixels of all six depths as colours, and converts to and
 * from QImage. CreateDIBSection checks the header before it allocates, so a caller gets a complete
 * bitmap or nullptr. Rows are stored bottom first while QImage's run top first, so both
 * conversions flip: ToQImage reads through RowFromTop and FromQImage writes through StoredRow.
 * AllocateCleared and Release form a pair, the size kept in the deleter telling how the block must
 * be given back.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/gdi/IndexPacking.h"
#include "platform/memory/HugePageBlock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace platform::gdi {

namespace {

bool IsKnownDepth(int bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// A 5-bit channel spread over 8 bits, so that 31 gives 255.
uint8_t Expand5(unsigned c) { return static_cast<uint8_t>((c << 3) | (c >> 2)); }

}  // namespace

std::unique_ptr<Bitmap> Bitmap::CreateDIBSection(const BITMAPINFOHEADER& header,
                                                 std::vector<RGBQUAD> colorTable) {
    const int64_t width = header.biWidth;
    const int64_t height = header.biHeight;
    const int bpp = header.biBitCount;
    if (width <= 0 || height <= 0 || !IsKnownDepth(bpp)) return nullptr;
    const int64_t stride = DibStride(width, bpp);
    // Dividing the limit keeps the check itself from overflowing; past it, stride * height is at
    // most kMaxBytes. With height 2, a stride above 1073741823 is refused.
    if (stride > kMaxBytes / height) return nullptr;

    std::unique_ptr<Bitmap> bitmap(new Bitmap);
    bitmap->bits_ = AllocateCleared(static_cast<size_t>(stride * height));
    if (!bitmap->bits_) return nullptr;
    try {
        if (bpp <= 8) {
            // The table gets exactly one entry per possible index, 16 at 4 bits: a short one is
            // filled up with black, a longer one cut.
            colorTable.resize(size_t{1} << bpp);
            bitmap->colorTable_ = std::move(colorTable);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    bitmap->width_ = static_cast<int>(width);
    bitmap->height_ = static_cast<int>(height);
    bitmap->bitsPerPixel_ = bpp;
    bitmap->stride_ = stride;
    return bitmap;
}

namespace {
// Blocks from a megabyte on come in huge pages (MapHugePages).
constexpr size_t kMappedFrom = size_t{1} << 20;
}  // namespace

std::unique_ptr<uint8_t[], Bitmap::Release> Bitmap::AllocateCleared(size_t size) {
    if (size < kMappedFrom)
        return std::unique_ptr<uint8_t[], Release>(static_cast<uint8_t*>(std::calloc(size, 1)), Release{0});
    size_t mapped = 0;
    void* block = platform::MapHugePages(size, mapped);
    // The deleter needs the length MapHugePages reported, not the size asked for, because a
    // nonzero size is what sends Release to UnmapHugePages.
    return std::unique_ptr<uint8_t[], Release>(static_cast<uint8_t*>(block), Release{block ? mapped : 0});
}

void Bitmap::Release::operator()(uint8_t* p) const {
    if (size == 0)
        std::free(p);
    else
        platform::UnmapHugePages(p, size);
}

RGBQUAD Bitmap::Colour(int x, int yTop) const {
    const uint8_t* row = RowFromTop(yTop);
    auto indexed = [this](unsigned index) {
        RGBQUAD c = index < colorTable_.size() ? colorTable_[index] : RGBQUAD{};
        c.rgbReserved = 0;
        return c;
    };
    switch (bitsPerPixel_) {
    case 1:
    case 4:
    case 8: return indexed(IndexAt(row, x, bitsPerPixel_));
    case 16: {
        // The low byte comes first, then blue, green and red from the lowest bits up; the top bit
        // is ignored. 0x7C00 gives red 31, which Expand5 turns into 248 | 7 = 255.
        const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
        return RGBQUAD{Expand5(v & 31), Expand5((v >> 5) & 31), Expand5((v >> 10) & 31), 0};
    }
    case 24: return RGBQUAD{row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
    default: return RGBQUAD{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
}

BITMAPINFOHEADER MakeInfoHeader(int32_t width, int32_t height, uint16_t bitsPerPixel) {
    BITMAPINFOHEADER h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = bitsPerPixel;
    return h;
}

QImage ToQImage(const Bitmap& bitmap) {
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    if (bitmap.BitsPerPixel() <= 8) {
        QImage image(w, h, QImage::Format_Indexed8);
        if (image.isNull()) return image;
        QList<QRgb> table;
        for (const RGBQUAD& c : bitmap.ColorTable()) table << qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
        image.setColorTable(table);
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = bitmap.RowFromTop(y);
            uchar* out = image.scanLine(y);
            for (int x = 0; x < w; ++x) out[x] = static_cast<uchar>(IndexAt(row, x, bitmap.BitsPerPixel()));
        }
        return image;
    }
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return image;
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (bitmap.BitsPerPixel() == 32) {
            std::memcpy(out, bitmap.RowFromTop(y), static_cast<size_t>(w) * 4);
            // Format_RGB32 expects 0xFF in the top byte, while a bitmap's fourth byte can hold
            // anything, 0 after FillSolidRect for example.
            for (int x = 0; x < w; ++x) out[x] |= 0xFF000000u;
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const RGBQUAD c = bitmap.Colour(x, y);
            out[x] = qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
        }
    }
    return image;
}

std::unique_ptr<Bitmap> FromQImage(const QImage& image) {
    if (image.isNull()) return nullptr;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    auto bitmap = Bitmap::CreateDIBSection(MakeInfoHeader(rgb.width(), rgb.height(), 32));
    if (!bitmap) return nullptr;
    for (int y = 0; y < rgb.height(); ++y) {
        std::memcpy(bitmap->StoredRow(rgb.height() - 1 - y), rgb.constScanLine(y),
                    static_cast<size_t>(rgb.width()) * 4);
    }
    return bitmap;
}

}  // namespace platform::gdi
