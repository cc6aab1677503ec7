#pragma once
#include <QString>
#include <cstdint>

namespace imaging {

class cDIB;
class cDIBPal;
class cDIBDither;

// Writes a Windows bitmap file (uncompressed, 40-byte info header) at 1,
// 4, 8 or 24 bits a pixel. Indexed depths write the picture's captured
// colour table and palette-index rows back unchanged; 24 bits converts the
// bitmap's pixels. No colour reduction of its own.
class cDIBSave {
public:
    // Writes the file, replacing an existing one only once the whole new
    // file is written. False, with any existing file untouched, when the
    // bitmap is empty, the depth is not 1, 4, 8 or 24, the index rows do not
    // fit the picture's size and depth, or the file cannot be written.
    // Colour-table entries the palette does not hold are written black.
    bool Save_BMP(const QString& sFileName, const cDIB& DIB, const cDIBPal& Pal, const cDIBDither& Dither,
                  uint8_t bpp) const;
};

}  // namespace imaging
