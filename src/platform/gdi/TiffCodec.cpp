#include "platform/gdi/ImageEncoders.h"
#include "platform/picture/PictureReading.h"

#include "platform/gdi/FileReplace.h"
#include "platform/gdi/RgbRows.h"
#include "platform/geometry/Units.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <new>
#include <vector>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <tiffio.h>

namespace platform::gdiplus::encoders {

namespace {

// Rows a strip holds: as many as fit in 8 KiB, at least one (the strips
// libtiff makes by default).
uint32_t RowsPerStrip(size_t rowBytes) { return static_cast<uint32_t>(std::max<size_t>(1, 8192 / rowBytes)); }

// Writes the baseline TIFF file of the image, little-endian, to the
// descriptor of an empty file: the header, the pixels (red, green, blue,
// rows top first, in strips, written a few rows at a time), then the one
// directory and the values that do not fit in it. The page's resolution,
// which a baseline reader needs to place the picture at its size, is the
// screen's 96 dots per inch. False when a write fails or the file would
// pass the format's 4 GiB.
bool WriteTiffFile(const GpImage& image, int fd) {
    const auto width = static_cast<uint32_t>(image.Width());
    const auto height = static_cast<uint32_t>(image.Height());
    const size_t rowBytes = size_t{width} * 3;
    const uint32_t rowsPerStrip = RowsPerStrip(rowBytes);
    const uint32_t strips = (height + rowsPerStrip - 1) / rowsPerStrip;
    constexpr size_t kHeader = 8;
    constexpr uint16_t kEntries = 14;
    const size_t pixels = rowBytes * height;
    const size_t directory = kHeader + pixels + (pixels & 1);  // on a word boundary
    const size_t bitsPerSample = directory + 2 + size_t{kEntries} * 12 + 4;
    const size_t resolution = bitsPerSample + 6;  // two rationals: across, then down
    const size_t stripOffsets = resolution + 16;
    const size_t stripCounts = stripOffsets + (strips > 1 ? size_t{strips} * 4 : 0);
    const size_t fileBytes = stripCounts + (strips > 1 ? size_t{strips} * 4 : 0);
    if (fileBytes > 0xFFFFFFFFu) return false;

    // The header and everything after the pixels, each made in memory.
    std::vector<uint8_t> head(kHeader), tail(fileBytes - kHeader - pixels);
    auto put16 = [](std::vector<uint8_t>& to, size_t at, uint16_t v) { qToLittleEndian(v, to.data() + at); };
    auto put32 = [](std::vector<uint8_t>& to, size_t at, uint32_t v) { qToLittleEndian(v, to.data() + at); };
    head[0] = 'I';
    head[1] = 'I';
    put16(head, 2, 42);
    put32(head, 4, static_cast<uint32_t>(directory));

    enum Type : uint16_t { kShort = 3, kLong = 4, kRational = 5 };
    const size_t base = kHeader + pixels;  // the tail's place in the file
    size_t at = directory - base;
    put16(tail, at, kEntries);
    at += 2;
    auto entry = [&](uint16_t tag, Type type, uint32_t count, uint32_t value) {
        put16(tail, at, tag);
        put16(tail, at + 2, type);
        put32(tail, at + 4, count);
        if (type == kShort && count == 1)
            put16(tail, at + 8, static_cast<uint16_t>(value));
        else
            put32(tail, at + 8, value);
        at += 12;
    };
    entry(256, kLong, 1, width);                                        // image width
    entry(257, kLong, 1, height);                                       // image length
    entry(258, kShort, 3, static_cast<uint32_t>(bitsPerSample));        // bits per sample: 8, 8, 8
    entry(259, kShort, 1, 1);                                           // no compression
    entry(262, kShort, 1, 2);                                           // RGB
    entry(273, kLong, strips, strips > 1 ? static_cast<uint32_t>(stripOffsets) : kHeader);  // strip offsets
    entry(274, kShort, 1, 1);                                           // top row first, left to right
    entry(277, kShort, 1, 3);                                           // samples per pixel
    entry(278, kLong, 1, rowsPerStrip);                                 // rows per strip
    entry(279, kLong, strips, strips > 1 ? static_cast<uint32_t>(stripCounts) : static_cast<uint32_t>(pixels));
    entry(282, kRational, 1, static_cast<uint32_t>(resolution));        // dots per unit across
    entry(283, kRational, 1, static_cast<uint32_t>(resolution + 8));    // and down
    entry(284, kShort, 1, 1);                                           // samples interleaved
    entry(296, kShort, 1, 2);                                           // the unit: inches
    put32(tail, at, 0);                                                 // no further directory
    for (int k = 0; k < 3; ++k) put16(tail, bitsPerSample - base + 2 * k, 8);
    for (size_t k = 0; k < 2; ++k) {
        put32(tail, resolution - base + 8 * k, platform::units::kPixelsPerInch);
        put32(tail, resolution - base + 8 * k + 4, 1);
    }
    if (strips > 1)
        for (uint32_t k = 0; k < strips; ++k) {
            const uint32_t firstRow = k * rowsPerStrip;
            const uint32_t rows = std::min(rowsPerStrip, height - firstRow);
            put32(tail, stripOffsets - base + 4 * size_t{k}, static_cast<uint32_t>(kHeader + rowBytes * firstRow));
            put32(tail, stripCounts - base + 4 * size_t{k}, static_cast<uint32_t>(rowBytes * rows));
        }

    if (!platform::gdi::WriteRowsInPieces(fd, QByteArrayView(head), image.Height(), rowBytes, [&](int first, int last, uint8_t* out) {
            for (int y = first; y <= last; ++y)
                platform::gdi::PackRgbRow(image.Row(y), image.Width(), out + rowBytes * static_cast<size_t>(y - first));
        }))
        return false;
    return platform::gdi::WriteFullyAt(fd, tail.data(), tail.size(), static_cast<int64_t>(base));
}

}  // namespace

bool WriteTiff(const GpImage& image, int fd) {
    bool written = false;
    try {
        written = image.Width() > 0 && image.Height() > 0 && WriteTiffFile(image, fd);
    } catch (const std::bad_alloc&) {
        written = false;  // a picture too large for the memory: no file
    }
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

namespace {

// The file as libtiff reads it: through reads of its own (never mapped into
// memory, which no read would pass through), each after a look at the watch.
// Once the watch says stop, every read fails, and the picture's decode
// (which goes on past a damaged strip) stops at the strip that failed.
struct WatchedTiffFile {
    int fd;
    const PictureWatch* stopped;
    TIFFRGBAImage* decode = nullptr;  // the picture's, while it is decoded
    bool wasStopped = false;
};

WatchedTiffFile& fileOf(thandle_t handle) { return *static_cast<WatchedTiffFile*>(handle); }

tmsize_t readTiff(thandle_t handle, void* data, tmsize_t size) {
    WatchedTiffFile& file = fileOf(handle);
    if (!file.wasStopped && *file.stopped) file.wasStopped = (*file.stopped)();
    if (file.wasStopped) {
        if (file.decode) file.decode->stoponerr = 1;
        return -1;
    }
    tmsize_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.fd, static_cast<char*>(data) + done, static_cast<size_t>(size - done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += got;
    }
    return done;
}

tmsize_t writeTiff(thandle_t, void*, tmsize_t) { return -1; }

toff_t seekTiff(thandle_t handle, toff_t offset, int whence) {
    return static_cast<toff_t>(::lseek(fileOf(handle).fd, static_cast<off_t>(offset), whence));
}

int closeTiff(thandle_t handle) { return ::close(fileOf(handle).fd); }

toff_t sizeTiff(thandle_t handle) {
    struct stat info {};
    return ::fstat(fileOf(handle).fd, &info) == 0 ? static_cast<toff_t>(info.st_size) : 0;
}

int noMap(thandle_t, void**, toff_t*) { return 0; }

void noUnmap(thandle_t, void*, toff_t) {}

}  // namespace

QImage ReadTiff(int fd, const QString& name, const PictureWatch& stopped) {
    // libtiff closes what it is given: a copy of the descriptor, read from the start.
    const int own = ::dup(fd);
    if (own < 0) return {};
    if (::lseek(own, 0, SEEK_SET) != 0) {
        ::close(own);
        return {};
    }
    // "m": no mapping; the file's bytes come through readTiff alone.
    WatchedTiffFile file{own, &stopped};
    TIFF* tif = TIFFClientOpen(QFile::encodeName(name).constData(), "rm", &file, readTiff, writeTiff, seekTiff,
                               closeTiff, sizeTiff, noMap, noUnmap);
    if (!tif) {
        ::close(own);
        return {};
    }
    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    // libtiff hands colours with their alpha already multiplied in: the
    // image says so, or its colours would be darkened by the alpha twice
    // when it is composed. A file without extra samples has no alpha at all
    // and needs no composing.
    uint16_t extraSamples = 0;
    uint16_t* extraTypes = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraSamples, &extraTypes);
    const bool hasAlpha = extraSamples > 0;
    // libtiff packs a pixel as R, G, B, A from the lowest byte up, which is
    // the byte order of Qt's RGBA8888 formats: the picture is decoded
    // straight into the image. A layout libtiff cannot turn into colours is
    // refused before anything is allocated.
    char why[1024] = {};
    QImage image;
    // A TIFF of a few bytes may claim a picture of billions of pixels: it
    // is held to the limit every picture is held to.
    if (width <= 65535 && height <= 65535 && PictureFits(width, height) && TIFFRGBAImageOK(tif, why))
        image = QImage(static_cast<int>(width), static_cast<int>(height),
                       hasAlpha ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBX8888);
    TIFFRGBAImage decode {};
    if (!image.isNull() && TIFFRGBAImageBegin(&decode, tif, 0, why)) {
        // As TIFFReadRGBAImageOriented, the decode within the file's reach.
        decode.req_orientation = ORIENTATION_TOPLEFT;
        file.decode = &decode;
        if (!TIFFRGBAImageGet(&decode, reinterpret_cast<uint32_t*>(image.bits()), width, height)) image = QImage();
        file.decode = nullptr;
        TIFFRGBAImageEnd(&decode);
    } else {
        image = QImage();
    }
    TIFFClose(tif);
    if (file.wasStopped) return {};
    if (!image.isNull())
        image.convertTo(hasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

}  // namespace platform::gdiplus::encoders
