#include "platform/gdi/BitmapFile.h"

#include "platform/gdi/FileReplace.h"
#include "platform/gdi/RgbRows.h"
#include "platform/memory/LargeBuffers.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform::gdi {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kHeadersSize = kFileHeaderSize + kInfoHeaderSize;

void PutWord(char*& at, uint16_t value) {
    *at++ = static_cast<char>(value & 0xFF);
    *at++ = static_cast<char>(value >> 8);
}

void PutLong(char*& at, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) *at++ = static_cast<char>((value >> shift) & 0xFF);
}

// The file of an image: its rows' bytes, and the headers.
class Layout {
public:
    // Nothing for a null image or one too large for the format.
    static std::optional<Layout> Of(const QImage& image) {
        if (image.isNull()) return std::nullopt;
        Layout layout;
        layout.rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
        layout.width = layout.rgb.width();
        layout.height = layout.rgb.height();
        layout.rowBytes = (int64_t{layout.width} * 3 + 3) & ~int64_t{3};
        layout.fileBytes = kHeadersSize + layout.rowBytes * layout.height;
        if (layout.fileBytes > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return layout;
    }

    void Headers(char* at) const {
        // File header: type, file size, two reserved words, offset of the pixels.
        *at++ = 'B';
        *at++ = 'M';
        PutLong(at, static_cast<uint32_t>(fileBytes));
        PutWord(at, 0);
        PutWord(at, 0);
        PutLong(at, kHeadersSize);
        // Info header: size, width, height, planes, depth, no compression,
        // pixel bytes, resolution, no colour table.
        PutLong(at, kInfoHeaderSize);
        PutLong(at, static_cast<uint32_t>(width));
        PutLong(at, static_cast<uint32_t>(height));
        PutWord(at, 1);
        PutWord(at, 24);
        PutLong(at, 0);
        PutLong(at, static_cast<uint32_t>(fileBytes - kHeadersSize));
        PutLong(at, static_cast<uint32_t>(rgb.dotsPerMeterX()));
        PutLong(at, static_cast<uint32_t>(rgb.dotsPerMeterY()));
        PutLong(at, 0);
        PutLong(at, 0);
    }

    // The bitmap's stored rows `first` to `last` (0 the bottom row).
    void BitmapRows(int first, int last, uint8_t* bottomUpRows) const {
        for (int stored = first; stored <= last; ++stored)
            OpaqueRow(reinterpret_cast<const uint32_t*>(rgb.constScanLine(height - 1 - stored)),
                      reinterpret_cast<uint32_t*>(bottomUpRows) + int64_t{stored} * width);
    }

    // The file's stored rows `first` to `last` (0 the bottom row) into
    // `out`, and the bitmap's rows when asked.
    void Rows(int first, int last, uint8_t* out, uint8_t* bottomUpRows) const {
        const int64_t padding = rowBytes - int64_t{width} * 3;
        for (int stored = first; stored <= last; ++stored) {
            const auto* in = reinterpret_cast<const uint32_t*>(rgb.constScanLine(height - 1 - stored));
            Row(in, out, bottomUpRows ? reinterpret_cast<uint32_t*>(bottomUpRows) + int64_t{stored} * width : nullptr);
            std::memset(out + int64_t{width} * 3, 0, static_cast<size_t>(padding));
            out += rowBytes;
        }
    }

    QImage rgb;
    int width = 0;
    int height = 0;
    int64_t rowBytes = 0;
    int64_t fileBytes = 0;

private:
    // One row: the file's blue, green and red of each pixel and, when
    // asked, the bitmap's four bytes with the fourth 0xFF.
    void Row(const uint32_t* in, uint8_t* out, uint32_t* rows) const {
        PackBgrRow(reinterpret_cast<const uint8_t*>(in), width, out);
        if (rows) OpaqueRow(in, rows);
    }
    void OpaqueRow(const uint32_t* __restrict in, uint32_t* __restrict out) const {
        int x = 0;
#ifdef __SSE2__
        // Four pixels a step: the compiler leaves the loop below unvectorised.
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; x + 4 <= width; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                             _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), opaque));
#endif
        for (; x < width; ++x) out[x] = in[x] | 0xFF000000u;
    }
};

}  // namespace

QByteArray BitmapFile24(const QImage& image, uint8_t* bottomUpRows) {
    const std::optional<Layout> layout = Layout::Of(image);
    if (!layout) return {};
    QByteArray file(static_cast<qsizetype>(layout->fileBytes), Qt::Uninitialized);
    // Written whole at once below: huge pages spare a fault per page.
    platform::AdviseHugePages(file.data(), static_cast<size_t>(file.size()));
    layout->Headers(file.data());
    layout->Rows(0, layout->height - 1, reinterpret_cast<uint8_t*>(file.data()) + kHeadersSize, bottomUpRows);
    return file;
}

bool BitmapRows32(const QImage& image, uint8_t* bottomUpRows) {
    const std::optional<Layout> layout = Layout::Of(image);
    if (!layout) return false;
    // On the caller's thread alone: a copy runs at the memory's speed, and
    // a helper the machine is slow to run would hold the caller up.
    layout->BitmapRows(0, layout->height - 1, bottomUpRows);
    return true;
}

bool WriteBitmapFile24(const QImage& image, int fd, uint8_t* bottomUpRows) {
    const std::optional<Layout> layout = Layout::Of(image);
    if (!layout) return false;
    char headers[kHeadersSize];
    layout->Headers(headers);
    return platform::gdi::WriteRowsInPieces(
        fd, QByteArrayView(headers, sizeof headers), layout->height, static_cast<size_t>(layout->rowBytes),
        [&](int first, int last, uint8_t* out) { layout->Rows(first, last, out, bottomUpRows); });
}

}  // namespace platform::gdi
