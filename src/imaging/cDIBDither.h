#pragma once
#include "imaging/ProgressEvents.h"

#include <array>
#include <cstdint>
#include <vector>

namespace imaging {

// A copy of the palette-index rows: Rows rows of Stride bytes, the bottom
// row of the picture first, as a BMP file stores them.
struct PalIDRows {
    int32_t Width = 0;
    int32_t Rows = 0;
    int32_t BitsPerPixel = 0;
    int64_t Stride = 0;
    std::vector<uint8_t> Bytes;

    const uint8_t* Row(int y) const { return Bytes.data() + Stride * y; }
};

// The palette-index rows of an indexed picture: each pixel's palette index
// at 1, 4 or 8 bits, packed from the most significant bits, every row
// padded to whole 32-bit words.
class cDIBDither : public ProgressSource {
public:
    cDIBDither();

    // Room for Height rows of a picture Width pixels wide at BitsPerPixel,
    // all bytes 0; answers the first byte of row 0. OutOfRange when that
    // gives no byte or no row, or more bytes than a bitmap may hold.
    uint8_t* InitializePalID(int32_t Width, int32_t Height, uint8_t BitsPerPixel);
    // A copy of the rows (empty before the first InitializePalID).
    PalIDRows PalID() const { return rows_; }
    // The first byte of row 0; OutOfRange before any rows exist.
    uint8_t* PalIDPtr();

    // 2 to the power i for i from 0 to 30, and 0x80000000.
    const std::array<uint32_t, 32>& BitMask() const { return BitMask_; }

protected:
    std::array<uint32_t, 32> BitMask_{};
    PalIDRows rows_;
};

}  // namespace imaging
