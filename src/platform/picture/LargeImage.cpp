#include "platform/picture/LargeImage.h"

#include "platform/memory/HugePageBlock.h"

#include <limits>
#include <utility>

namespace platform {

namespace {

constexpr qint64 kHugePage = qint64{2} << 20;

// Huge pages where the image fills them well: whole huge pages add at most
// an eighth to its memory (a page of 960 x 960 pixels takes 4 MiB for its
// 3.5), so a few large images do not lift the program's peak much.
bool WorthHugePages(qint64 bytes) {
    const qint64 whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    return bytes >= (qint64{1} << 20) && (whole - bytes) * 8 <= bytes;
}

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
    if (!WorthHugePages(bytes) || bytesPerLine > std::numeric_limits<int>::max() ||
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

ImageAhead::ImageAhead(QSize size, QImage::Format format) : image_(NewImage(size, format)) {
    if (image_.isNull()) return;
    uchar* const bits = image_.bits();
    const qsizetype bytes = image_.sizeInBytes();
    // A write to every page: a fault of its own for each, where asking the
    // system to fill the range in one call would hold the process's memory
    // map for as long, and stall the caller's own mapping of memory. Nothing
    // else writes the pixels before Take stops the thread.
    touching_ = std::jthread([bits, bytes](std::stop_token stop) {
        constexpr qsizetype kPage = 4096;
        for (qsizetype at = 0; at < bytes && !stop.stop_requested(); at += kPage)
            *reinterpret_cast<volatile uchar*>(bits + at) = 0;
    });
}

QImage ImageAhead::Take() {
    touching_ = std::jthread();
    return std::exchange(image_, QImage());
}

}  // namespace platform
