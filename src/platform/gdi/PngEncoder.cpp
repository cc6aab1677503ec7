#include "platform/gdi/ImageEncoders.h"

#include "platform/gdi/DeflateJoin.h"
#include "platform/gdi/FileReplace.h"
#include "platform/gdi/PngRowFilters.h"
#include "platform/geometry/Units.h"
#include "platform/memory/HugePageBlock.h"
#include "platform/runtime/ParallelBands.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <vector>
#include <unistd.h>

#include <libdeflate.h>

// The PNG writer: each row is given the PNG filter that makes its bytes
// smallest (the least sum of their magnitudes, the choice libpng makes by
// default), and the picture is compressed by libdeflate in pieces of rows
// side by side on a few threads, the pieces joined into the one zlib
// stream the file holds; the file is written at once: signature, header,
// the page's resolution, one data chunk, end.
namespace platform::gdiplus::encoders {

namespace {

namespace deflate = platform::gdi::deflate;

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

// Rows `first` to `last` of the image filtered into `out`, one after another.
void FilterBand(const GpImage& image, png::RowLayout layout, int first, int last, uint8_t* out) {
    png::RowFilter filter(layout);
    if (first > 0) filter.Start(image.Row(first - 1));
    for (int y = first; y <= last; ++y) filter.Next(image.Row(y), out + layout.FilteredBytes() * static_cast<size_t>(y - first));
}

// The image's rows filtered into `rows`.
void FilterRows(const GpImage& image, png::RowLayout layout, uint8_t* rows) {
    platform::ForEachBand(image.Height(), platform::BandRows(image.Width()), [&](int first, int last) {
        FilterBand(image, layout, first, last, rows + layout.FilteredBytes() * static_cast<size_t>(first));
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

constexpr size_t kSignature = 8, kHeaderChunk = 12 + 13, kResolutionChunk = 12 + 9, kChunkFrame = 12;
constexpr size_t kZlibHead = 2, kZlibTail = 4;

// The file up to the image data chunk's data: signature, header and the
// resolution (the screen's 96 dots per inch, which the format gives in
// pixels per metre).
uint8_t* WriteHead(const GpImage& image, uint8_t* at) {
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
    Put32(at + 8, platform::units::kPixelsPerMetre);
    Put32(at + 12, platform::units::kPixelsPerMetre);
    at[16] = 1;  // the unit: the metre
    return FinishChunk(at, "pHYs", 9);
}

// The file whose image data `data` writes as the one zlib stream of at
// most `most` bytes (answering the bytes written, 0 when it cannot).
template <typename WriteData>
QByteArray PngFileOf(const GpImage& image, size_t most, WriteData&& writeData) {
    const size_t total = kSignature + kHeaderChunk + kResolutionChunk + kChunkFrame + most + kChunkFrame;
    if (total > static_cast<size_t>(std::numeric_limits<qsizetype>::max()) || most > 0x7FFFFFFFu) return {};
    QByteArray file(static_cast<qsizetype>(total), Qt::Uninitialized);
    auto* at = WriteHead(image, reinterpret_cast<uint8_t*>(file.data()));
    const size_t written = writeData(at + 8);
    if (written == 0) return {};
    at = FinishChunk(at, "IDAT", written);
    at = FinishChunk(at, "IEND", 0);
    file.truncate(static_cast<qsizetype>(at - reinterpret_cast<uint8_t*>(file.data())));
    return file;
}

// The rows filtered and compressed as one stream on this thread: a picture
// too small to share out.
QByteArray PngFileInOnePiece(const GpImage& image, png::RowLayout layout) {
    const size_t size = layout.FilteredBytes() * static_cast<size_t>(image.Height());
    platform::HugePageBlock temporary;
    uint8_t* rows = RowsRoom(size, temporary);
    FilterRows(image, layout, rows);
    libdeflate_compressor* compressor = Compressor();
    if (!compressor) return {};
    const size_t bound = libdeflate_zlib_compress_bound(compressor, size);
    return PngFileOf(image, bound, [&](uint8_t* out) { return libdeflate_zlib_compress(compressor, rows, size, out, bound); });
}

// The filtered bytes a piece of the picture compressed apart holds at
// least: each piece starts its stream afresh (with no earlier bytes to
// refer to, and a code of its own), which costs little at this size.
constexpr size_t kLeastPieceBytes = size_t{1} << 20;

// A piece of the picture filtered and compressed on its own.
struct CompressedPiece {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;  // 0: it failed
    deflate::FinalBlock last;
    uint32_t adler = 1;
    size_t rawBytes = 0;
};

// The rows in pieces of at least kLeastPieceBytes, each filtered and
// compressed on its own on the helper threads, the pieces' streams then
// joined into the one zlib stream. A picture of one piece, or a stream that
// cannot be joined, is written in one piece.
QByteArray PngFile(const GpImage& image) {
    const png::RowLayout layout{image.Width(), image.HasAlpha()};
    const int leastRows = static_cast<int>(std::max<size_t>(1, kLeastPieceBytes / layout.FilteredBytes()));
    const std::vector<platform::Band> bands = platform::SplitIntoBands(image.Height(), leastRows);
    if (bands.size() < 2) return PngFileInOnePiece(image, layout);
    std::vector<CompressedPiece> pieces(bands.size());
    platform::RunBands(bands, [&](const platform::Band& band) {
        const auto index = static_cast<size_t>(&band - bands.data());
        CompressedPiece& piece = pieces[index];
        piece.rawBytes = layout.FilteredBytes() * static_cast<size_t>(band.last - band.first + 1);
        platform::HugePageBlock temporary;
        uint8_t* rows = RowsRoom(piece.rawBytes, temporary);
        FilterBand(image, layout, band.first, band.last, rows);
        libdeflate_compressor* compressor = Compressor();
        if (!compressor) return;
        const size_t bound = libdeflate_deflate_compress_bound(compressor, piece.rawBytes);
        piece.bytes.reset(new uint8_t[bound]);
        const size_t size = libdeflate_deflate_compress(compressor, rows, piece.rawBytes, piece.bytes.get(), bound);
        piece.adler = libdeflate_adler32(1, rows, piece.rawBytes);
        if (size == 0) return;
        if (index + 1 < bands.size()) {
            const std::optional<deflate::FinalBlock> last = deflate::FindFinalBlock(piece.bytes.get(), size);
            if (!last) return;
            piece.last = *last;
        }
        piece.size = size;
    });
    size_t most = kZlibHead + kZlibTail;
    uint32_t adler = 1;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const CompressedPiece& piece = pieces[k];
        if (piece.size == 0) return PngFileInOnePiece(image, layout);
        most += k + 1 < pieces.size() ? deflate::JoinedBytes(piece.last.endBit) : piece.size;
        adler = deflate::CombineAdler32(adler, piece.adler, piece.rawBytes);
    }
    return PngFileOf(image, most, [&](uint8_t* out) {
        uint8_t* at = out;
        // Deflate with a 32 KiB window, the compression level libdeflate's
        // own zlib header gives level 6 (the check bits make it a multiple
        // of 31).
        *at++ = 0x78;
        *at++ = 0x9C;
        for (size_t k = 0; k < pieces.size(); ++k) {
            const CompressedPiece& piece = pieces[k];
            if (k + 1 < pieces.size()) {
                at += deflate::WriteToBeContinued(piece.bytes.get(), piece.last, at);
            } else {
                std::memcpy(at, piece.bytes.get(), piece.size);
                at += piece.size;
            }
        }
        Put32(at, adler);
        return static_cast<size_t>(at + kZlibTail - out);
    });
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
