#pragma once
#include "imaging/ProgressEvents.h"

#include <array>
#include <cstdint>
#include <vector>

namespace imaging {

class cDIB;
class cDIBPal;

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

    // The bitmap in black and white against its mean grey, with Stucki
    // error diffusion; ErrorWeight 10 passes the errors whole, 20 half.
    // DivisionByZero for a weight of 0 once the first pass is done.
    void DitherToBlackAndWhite(cDIB& DIB, int32_t ErrorWeight);
    // The bitmap in greys at the depth of the palette's size (2, 16 or 256
    // entries; InvalidUseOfNull otherwise), optionally with Floyd-Steinberg
    // diffusion. The indices are grey levels: the palette's entries are not
    // read.
    void DitherToGreyPalette(cDIB& DIB, const cDIBPal& Palette, bool Diffuse);
    // The bitmap in the palette's colours (2, 16 or 256 entries), through a
    // cube of 16 levels a channel of nearest entries, optionally with
    // Floyd-Steinberg diffusion. Overflow when the palette has no handle.
    void DitherToColorPalette(cDIB& DIB, cDIBPal& Palette, bool Diffuse);
    // Changes nothing; raises Progress 0 to Height, then ProgressEnd.
    void DitherToTrueColor(cDIB& DIB);
    // The number of distinct colours (the fourth byte ignored).
    int32_t CountColors(cDIB& DIB) const;

    // 2 to the power i for i from 0 to 30, and 0x80000000.
    const std::array<uint32_t, 32>& BitMask() const { return BitMask_; }

protected:
    std::array<uint32_t, 32> BitMask_{};
    PalIDRows rows_;
};

}  // namespace imaging
