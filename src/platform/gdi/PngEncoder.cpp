#include "platform/gdi/ImageEncoders.h"

#include "platform/gdi/FileReplace.h"
#include "platform/gdi/PngRowFilters.h"
#include "platform/memory/HugePageBlock.h"
#include "platform/runtime/ParallelBands.h"

#include <QByteArray>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unistd.h>

#include <libdeflate.h>

// The PNG writer: each row is given the PNG filter that makes its bytes
// smallest (the least sum of their magnitudes, the choice libpng makes by
// default), the rows of bands side by side on a few threads, then the
// whole picture is compressed as one zlib stream by libdeflate and the
// file is written at once: signature, header, one data chunk, end.
namespace platform::gdiplus::encoders {

namespace {

// libdeflate's level 6: files no larger than libpng's at its default
// level, several times faster.
constexpr int kCompressionLevel = 6;

void Put32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

// A chunk's length, type, data (already in place after the type) and CRC;
// answers the end of the chunk.
uint8_t* FinishChunk(uint8_t* start, const char* type, size_t length) {
    Put32(start, static_cast<uint32_t>(length));
    std::memcpy(start + 4, type, 4);
    Put32(start + 8 + length, libdeflate_crc32(0, start + 4, length + 4));
    return start + 12 + length;
}

// The image's rows, each behind its filter-type byte, in the file's byte
// order (red, green, blue, and alpha when the image has one).
// Room for the filtered rows in huge pages. Up to 32 MB it is kept by the
// thread for the next file: new memory costs a fault for every page it
// touches, and huge pages a clearing of 2 MB each time they are made.
// Larger room lasts as long as `temporary`.
constexpr size_t kKeptAtMost = size_t{32} << 20;

uint8_t* RowsRoom(size_t bytes, platform::HugePageBlock& temporary) {
    struct Kept {
        platform::HugePageBlock block;
        size_t bytes = 0;
    };
    thread_local Kept kept;
    if (bytes > kKeptAtMost) {
        temporary = platform::HugePageBlock(bytes);
        if (!temporary.data()) throw std::bad_alloc();
        return temporary.data();
    }
    if (bytes > kept.bytes) {
        kept.block = platform::HugePageBlock();
        kept.bytes = 0;
        platform::HugePageBlock block(bytes);
        if (!block.data()) throw std::bad_alloc();
        kept.block = std::move(block);
        kept.bytes = bytes;
    }
    return kept.block.data();
}

// The image's rows filtered into `rows`.
void FilterRows(const GpImage& image, png::RowLayout layout, uint8_t* rows) {
    platform::ForEachBand(image.Height(), platform::BandRows(image.Width()), [&](int first, int last) {
        png::RowFilter filter(layout);
        if (first > 0) filter.Start(image.Row(first - 1));
        for (int y = first; y <= last; ++y)
            filter.Next(image.Row(y), rows + layout.FilteredBytes() * static_cast<size_t>(y));
    });
}

// The compressor of this thread, made once: its tables are hundreds of
// kilobytes that would be new memory at every file.
libdeflate_compressor* Compressor() {
    struct Owned {
        libdeflate_compressor* compressor = libdeflate_alloc_compressor(kCompressionLevel);
        ~Owned() { libdeflate_free_compressor(compressor); }
    };
    thread_local Owned owned;
    return owned.compressor;
}

// The whole PNG file of the image; empty when it cannot be made.
QByteArray PngFile(const GpImage& image) {
    const png::RowLayout layout{image.Width(), image.HasAlpha()};
    const size_t size = layout.FilteredBytes() * static_cast<size_t>(image.Height());
    platform::HugePageBlock temporary;
    uint8_t* rows = RowsRoom(size, temporary);
    FilterRows(image, layout, rows);
    libdeflate_compressor* compressor = Compressor();
    if (!compressor) return {};
    const size_t bound = libdeflate_zlib_compress_bound(compressor, size);
    constexpr size_t kSignature = 8, kHeaderChunk = 12 + 13, kChunkFrame = 12;
    const size_t most = kSignature + kHeaderChunk + kChunkFrame + bound + kChunkFrame;
    if (most > static_cast<size_t>(std::numeric_limits<qsizetype>::max()) || bound > 0x7FFFFFFFu) return {};
    QByteArray file(static_cast<qsizetype>(most), Qt::Uninitialized);
    auto* at = reinterpret_cast<uint8_t*>(file.data());
    static constexpr uint8_t kPngSignature[kSignature] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::memcpy(at, kPngSignature, kSignature);
    at += kSignature;
    // Header: size, 8 bits a sample, colour type 2 (RGB) or 6 (RGBA),
    // deflate, adaptive filtering, no interlace.
    Put32(at + 8, static_cast<uint32_t>(image.Width()));
    Put32(at + 12, static_cast<uint32_t>(image.Height()));
    const uint8_t rest[5] = {8, static_cast<uint8_t>(image.HasAlpha() ? 6 : 2), 0, 0, 0};
    std::memcpy(at + 16, rest, sizeof rest);
    at = FinishChunk(at, "IHDR", 13);
    const size_t compressed = libdeflate_zlib_compress(compressor, rows, size, at + 8, bound);
    if (compressed == 0) return {};
    at = FinishChunk(at, "IDAT", compressed);
    at = FinishChunk(at, "IEND", 0);
    file.truncate(static_cast<qsizetype>(at - reinterpret_cast<uint8_t*>(file.data())));
    return file;
}

}  // namespace

bool WritePng(const GpImage& image, int fd) {
    bool written = false;
    try {
        if (image.Width() > 0 && image.Height() > 0) {
            const QByteArray file = PngFile(image);
            written = !file.isEmpty() && platform::gdi::WriteFully(fd, file);
        }
    } catch (const std::bad_alloc&) {
        written = false;  // a picture too large for the memory: no file
    }
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

}  // namespace platform::gdiplus::encoders
