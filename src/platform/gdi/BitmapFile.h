#pragma once
#include <QByteArray>
#include <QImage>
#include <cstdint>

namespace platform::gdi {

// The whole file of the image as a 24-bit Windows bitmap, as the image
// library's bitmap writer writes an opaque image: file header, 40-byte
// info header (the image's own resolution), then the rows bottom row first,
// each pixel blue, green, red, each row padded with zeros to whole 32-bit
// words. Made in one pass over the image's rows. With `bottomUpRows` (room
// for width x height x 4 bytes) the same pass also fills it with the rows
// a 32-bit bitmap of the file would hold: bottom row first, blue, green,
// red and a fourth byte of 0xFF. Empty for a null image or one too large
// for the format.
QByteArray BitmapFile24(const QImage& image, uint8_t* bottomUpRows = nullptr);

// Only the rows of the 32-bit bitmap the file would hold, into
// `bottomUpRows` (width x height x 4 bytes): bottom row first, blue,
// green, red and a fourth byte of 0xFF. False, with nothing filled, for a
// null image or one too large for the format.
bool BitmapRows32(const QImage& image, uint8_t* bottomUpRows);

// The same file written to the descriptor of an empty file, with
// `bottomUpRows` filled the same way: a few rows at a time through a
// small buffer (WriteRowsInPieces; no buffer of the whole file is made:
// a large new buffer costs a page fault for every few kilobytes). False
// for a null image, one too large for the format, or a failed write.
bool WriteBitmapFile24(const QImage& image, int fd, uint8_t* bottomUpRows = nullptr);

}  // namespace platform::gdi
