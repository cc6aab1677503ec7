#pragma once
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Palette.h"

#include <cstdint>
#include <vector>

namespace imaging {

// The colour table of an indexed picture and a palette handle built from
// it. Entries are stored blue, green, red, reserved, as a BMP colour table
// holds them; the handle takes the same four bytes as red, green, blue,
// flags, so it holds every colour with red and blue exchanged, and every
// query of it passes its colour exchanged the same way.
class cDIBPal {
public:
    cDIBPal() = default;
    ~cDIBPal();
    cDIBPal(const cDIBPal&) = delete;
    cDIBPal& operator=(const cDIBPal&) = delete;

    // Room for EntryCount entries, all bytes 0; answers entry 0 for the
    // caller to fill. The handle is kept. OutOfRange for a count below 1
    // (Count already holds it).
    platform::gdi::RGBQUAD* InitializePalette(int16_t EntryCount);
    // Entry 0; OutOfRange for an empty palette.
    platform::gdi::RGBQUAD* PalettePtr();
    // Releases the entries and the handle.
    void Clear();

    platform::gdi::HPALETTE hPal() const { return hPal_; }
    int32_t Count() const { return Count_; }
    // An entry's channels; OutOfRange outside 0 to Count - 1.
    uint8_t rgbR(uint8_t Index) const { return Entry(Index).rgbRed; }
    uint8_t rgbG(uint8_t Index) const { return Entry(Index).rgbGreen; }
    uint8_t rgbB(uint8_t Index) const { return Entry(Index).rgbBlue; }

protected:
    // Builds the handle from the entries (every builder ends with it): the
    // first 2 or 16 entries for a Count of 2 or 16, else 256 entries, those
    // past Count black.
    void BuildLogPalette();

    const platform::gdi::RGBQUAD& Entry(int index) const;

    std::vector<platform::gdi::RGBQUAD> PalEntries_;
    int32_t Count_ = 0;
    platform::gdi::HPALETTE hPal_ = 0;
};

}  // namespace imaging
