#include "platform/picture/LargeImage.h"

#include "platform/memory/HugePageBlock.h"

#include <limits>

namespace platform {

namespace {

constexpr qsizetype kMappedFrom = qsizetype{1} << 20;

struct MappedPixels {
    void* block;
    size_t mapped;
};

void ReleaseMappedPixels(void* info) {
    auto* pixels = static_cast<MappedPixels*>(info);
    UnmapHugePages(pixels->block, pixels->mapped);
    delete pixels;
}

}  // namespace

QImage NewImage(QSize size, QImage::Format format) {
    if (size.isEmpty() || format == QImage::Format_Invalid) return QImage(size, format);
    // The rows as QImage lays out its own: 32-bit aligned.
    const qint64 bitsPerRow = qint64{size.width()} * QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = ((bitsPerRow + 31) / 32) * 4;
    const qint64 bytes = bytesPerLine * size.height();
    if (bytes < kMappedFrom || bytesPerLine > std::numeric_limits<int>::max() ||
        bytes > std::numeric_limits<qsizetype>::max() / 2)
        return QImage(size, format);
    size_t mapped = 0;
    void* block = MapHugePages(static_cast<size_t>(bytes), mapped);
    if (!block) return QImage(size, format);
    auto* pixels = new MappedPixels{block, mapped};
    QImage image(static_cast<uchar*>(block), size.width(), size.height(), static_cast<qsizetype>(bytesPerLine), format,
                 ReleaseMappedPixels, pixels);
    if (image.isNull()) ReleaseMappedPixels(pixels);
    return image;
}

}  // namespace platform
