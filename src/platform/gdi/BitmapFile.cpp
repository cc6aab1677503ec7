#include "platform/gdi/BitmapFile.h"

#include <cstring>
#include <limits>

namespace platform::gdi {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

void PutWord(char*& at, uint16_t value) {
    *at++ = static_cast<char>(value & 0xFF);
    *at++ = static_cast<char>(value >> 8);
}

void PutLong(char*& at, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) *at++ = static_cast<char>((value >> shift) & 0xFF);
}

// One row: the file's blue, green and red of each pixel and, when asked,
// the bitmap's four bytes with the fourth 0xFF.
template <bool kWithRows>
void PackRow(const uint32_t* in, int width, uint8_t* out, uint32_t* rows) {
    for (int x = 0; x < width; ++x) {
        const uint32_t pixel = in[x];
        out[3 * x] = static_cast<uint8_t>(pixel);
        out[3 * x + 1] = static_cast<uint8_t>(pixel >> 8);
        out[3 * x + 2] = static_cast<uint8_t>(pixel >> 16);
        if constexpr (kWithRows) rows[x] = pixel | 0xFF000000u;
    }
}

}  // namespace

QByteArray BitmapFile24(const QImage& image, uint8_t* bottomUpRows) {
    if (image.isNull()) return {};
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width(), height = rgb.height();
    const int64_t rowBytes = (int64_t{width} * 3 + 3) & ~int64_t{3};
    const int64_t pixelBytes = rowBytes * height;
    const int64_t fileBytes = kFileHeaderSize + kInfoHeaderSize + pixelBytes;
    if (fileBytes > std::numeric_limits<int32_t>::max()) return {};

    QByteArray file(static_cast<qsizetype>(fileBytes), Qt::Uninitialized);
    char* at = file.data();
    // File header: type, file size, two reserved words, offset of the pixels.
    *at++ = 'B';
    *at++ = 'M';
    PutLong(at, static_cast<uint32_t>(fileBytes));
    PutWord(at, 0);
    PutWord(at, 0);
    PutLong(at, kFileHeaderSize + kInfoHeaderSize);
    // Info header: size, width, height, planes, depth, no compression,
    // pixel bytes, resolution, no colour table.
    PutLong(at, kInfoHeaderSize);
    PutLong(at, static_cast<uint32_t>(width));
    PutLong(at, static_cast<uint32_t>(height));
    PutWord(at, 1);
    PutWord(at, 24);
    PutLong(at, 0);
    PutLong(at, static_cast<uint32_t>(pixelBytes));
    PutLong(at, static_cast<uint32_t>(rgb.dotsPerMeterX()));
    PutLong(at, static_cast<uint32_t>(rgb.dotsPerMeterY()));
    PutLong(at, 0);
    PutLong(at, 0);

    auto* out = reinterpret_cast<uint8_t*>(at);
    const int64_t padding = rowBytes - int64_t{width} * 3;
    for (int stored = 0; stored < height; ++stored) {
        const auto* in = reinterpret_cast<const uint32_t*>(rgb.constScanLine(height - 1 - stored));
        if (bottomUpRows)
            PackRow<true>(in, width, out, reinterpret_cast<uint32_t*>(bottomUpRows) + int64_t{stored} * width);
        else
            PackRow<false>(in, width, out, nullptr);
        out += int64_t{width} * 3;
        std::memset(out, 0, static_cast<size_t>(padding));
        out += padding;
    }
    return file;
}

}  // namespace platform::gdi
