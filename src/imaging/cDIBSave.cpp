/*
 * Turns a picture into a bitmap file in a single call that keeps no state afterwards. The
 * arguments are checked and the headers built in memory first; only then does ReplaceFile get a
 * callback that writes the headers and the pixel rows, and a false from that callback reports
 * failure. Indexed depths take their pixel bytes from the dither object's index rows and use the
 * bitmap only for its presence and size, while 24 bits reads the bitmap itself, a chunk of rows at
 * a time.
 */
#include "imaging/cDIBSave.h"

#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FileReplace.h"

#include <QByteArray>
#include <algorithm>
#include <vector>

namespace imaging {

using namespace platform::gdi;
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
// Rows converted to 24 bits at a time.
constexpr int kRowsPerChunk = 64;
// The bitmap states no resolution: 0 is the format's own "not given", and
// a reader then takes its own (the screen's, as a rule).
constexpr int32_t kResolutionNotGiven = 0;

// Puts numbers out low byte first whatever the machine's own order, and without the padding a
// struct might add. Each call returns the object, so a chain of calls reads as the fields in file
// order.
class LittleEndian {
public:
    LittleEndian& u16(uint32_t v) { return bytes(v, 2); }
    LittleEndian& u32(uint32_t v) { return bytes(v, 4); }
    LittleEndian& i32(int32_t v) { return bytes(static_cast<uint32_t>(v), 4); }
    LittleEndian& raw(const char* text, int n) {
        out.append(text, n);
        return *this;
    }
    QByteArray out;

private:
    LittleEndian& bytes(uint32_t v, int n) {
        // The lowest byte goes first: an offset of 1078 (0x436) becomes 36 04 00 00.
        for (int i = 0; i < n; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
};

// File header, info header and colour table of a bitmap file.
QByteArray Headers(int32_t width, int32_t height, int depth, uint32_t tableBytes, uint32_t fileSize,
                   const cDIBPal& pal) {
    LittleEndian h;
    h.raw("BM", 2)                                   // bfType
        .u32(fileSize)                               // bfSize
        .u16(0)                                      // bfReserved1
        .u16(0)                                      // bfReserved2
        .u32(kFileHeaderSize + kInfoHeaderSize + tableBytes);  // bfOffBits
    h.u32(kInfoHeaderSize)                           // biSize
        .i32(width)                                  // biWidth
        .i32(height)                                 // biHeight: positive, bottom row first
        .u16(1)                                      // biPlanes
        .u16(static_cast<uint32_t>(depth))           // biBitCount
        .u32(0)                                      // biCompression: none
        .u32(0)                                      // biSizeImage
        .i32(kResolutionNotGiven)                    // biXPelsPerMeter
        .i32(kResolutionNotGiven)                    // biYPelsPerMeter
        .u32(0)                                      // biClrUsed: 2^depth
        .u32(0);                                     // biClrImportant
    // Four bytes an entry; at 24 bits the table size is 0 and the loop does not run.
    const int entries = static_cast<int>(tableBytes / 4);
    for (int i = 0; i < entries; ++i) {
        // The table keeps its full length even for a short palette, because biClrUsed 0 promises
        // 2^depth entries and bfOffBits counts them. Testing the index first keeps the palette
        // from being asked beyond its Count.
        const bool held = i < pal.Count();
        h.out.append(static_cast<char>(held ? pal.rgbB(static_cast<uint8_t>(i)) : 0));
        h.out.append(static_cast<char>(held ? pal.rgbG(static_cast<uint8_t>(i)) : 0));
        h.out.append(static_cast<char>(held ? pal.rgbR(static_cast<uint8_t>(i)) : 0));
        h.out.append('\0');
    }
    return h.out;
}

// A short write counts as a failure, as does the -1 that Qt returns on an error.
bool WriteAll(QSaveFile& file, const char* data, int64_t size) { return file.write(data, size) == size; }

}  // namespace

bool cDIBSave::Save_BMP(const QString& sFileName, const cDIB& DIB, const cDIBPal& Pal,
                        const cDIBDither& Dither, uint8_t bpp) const {
    if (!DIB.hDIB()) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) return false;
    const int32_t width = DIB.Width();
    const int32_t height = DIB.Height();
    const int64_t stride = DibStride(width, bpp);
    // 8, 64 or 1024 bytes for 1, 4 or 8 bits. The sizes are 64-bit so that the limit below is
    // tested on the true total.
    const int64_t tableBytes = bpp <= 8 ? 4 * (int64_t{1} << bpp) : 0;
    const int64_t fileSize = kFileHeaderSize + kInfoHeaderSize + tableBytes + stride * height;
    // bfSize has 32 bits; a larger total would be cut by the casts below.
    if (fileSize > UINT32_MAX) return false;

    const PalIDRows rows = bpp <= 8 ? Dither.PalID() : PalIDRows{};
    // The rows go out as raw bytes under headers made from width, height and bpp, so all three
    // must agree or a reader would misplace the pixels.
    if (bpp <= 8 && (rows.Width != width || rows.Rows != height || rows.BitsPerPixel != bpp)) return false;

    const QByteArray headers = Headers(width, height, bpp, static_cast<uint32_t>(tableBytes),
                                       static_cast<uint32_t>(fileSize), Pal);
    return ReplaceFile(sFileName, [&](QSaveFile& file) {
        if (!WriteAll(file, headers.constData(), headers.size())) return false;
        if (bpp <= 8)
            return WriteAll(file, reinterpret_cast<const char*>(rows.Bytes.data()),
                            static_cast<int64_t>(rows.Bytes.size()));
        const BITMAPINFOHEADER format = MakeInfoHeader(width, height, 24);
        // One buffer serves all chunks; a picture of fewer than 64 rows gets only what it needs.
        std::vector<uint8_t> chunk(static_cast<size_t>(stride * std::min(height, kRowsPerChunk)));
        for (int y = 0; y < height; y += kRowsPerChunk) {
            // The last chunk may be short: 150 rows go as 64, 64 and 22.
            const int lines = std::min(kRowsPerChunk, height - y);
            // With fewer lines than asked for, the buffer would still hold rows of the chunk
            // before.
            if (GetDIBits(*DIB.hDIB(), y, lines, chunk.data(), format) != lines) return false;
            if (!WriteAll(file, reinterpret_cast<const char*>(chunk.data()), stride * lines)) return false;
        }
        return true;
    });
}

}  // namespace imaging
