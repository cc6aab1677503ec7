#pragma once
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <vector>

namespace platform::gdi {

// A palette handle; 0 is none.
using HPALETTE = uint32_t;

inline constexpr uint16_t kLogPaletteVersion = 0x300;

// What a palette handle is made from: a version and its entries.
struct LOGPALETTE {
    uint16_t palVersion = kLogPaletteVersion;
    std::vector<PALETTEENTRY> palPalEntry;
};

// A new palette handle holding the entries; 0 when the version is not
// 0x300 or there are no entries or more than 256.
HPALETTE CreatePalette(const LOGPALETTE& palette);

// Releases a palette handle; false when it names no palette.
bool DeletePalette(HPALETTE palette);

// How many palette handles are alive (for leak checks).
int LivePaletteCount();

// The index of the palette entry nearest to the colour (0x00BBGGRR): the
// smallest squared distance of red, green and blue, the lowest index among
// equals. CLR_INVALID when the handle names no palette.
uint32_t GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);

// The same answers as GetNearestPaletteIndex for a fixed set of entries,
// found fast: the colour cube is cut into 32 x 32 x 32 cells and each cell
// keeps only the entries that can be nearest to some colour in it.
class NearestColourIndex {
public:
    explicit NearestColourIndex(const std::vector<PALETTEENTRY>& entries);
    uint32_t Find(uint8_t red, uint8_t green, uint8_t blue) const;

private:
    std::vector<PALETTEENTRY> entries_;
    std::vector<uint32_t> cellStart_;  // candidates of cell c: [cellStart_[c], cellStart_[c + 1])
    std::vector<uint16_t> candidates_;
};

}  // namespace platform::gdi
