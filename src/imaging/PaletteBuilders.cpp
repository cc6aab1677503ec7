/*
 * Fills the palette's entries from fixed colour tables, grey ramps or a small sample of a picture,
 * and answers questions about them. A builder sizes the table with Reset, writes its entries and
 * calls BuildLogPalette last, once the colours are in place.
 */
#include "imaging/cDIB.h"
#include "imaging/cDIBPal.h"
#include "imaging/ImagingErrors.h"
#include "platform/gdi/StandardColours.h"

#include <algorithm>
#include <cstring>

namespace imaging {

using namespace platform::gdi;

namespace {

RGBQUAD Grey(int level) {
    const auto v = static_cast<uint8_t>(level);
    return RGBQUAD{v, v, v, 0};
}

}  // namespace

// Drops the old entries and leaves all new ones black, which the builders rely on for entries they
// do not write. The count must not be negative.
void cDIBPal::Reset(int32_t count) {
    Count_ = count;
    PalEntries_.assign(static_cast<size_t>(count), RGBQUAD{});
}

// Writes 8 entries unchecked, so the table must already hold first + 8.
void cDIBPal::SetEgaLow(int first) {
    std::copy_n(StandardColours().begin(), 8, PalEntries_.begin() + first);
}

void cDIBPal::SetEgaHigh(int first) {
    std::copy_n(StandardColours().begin() + 8, 8, PalEntries_.begin() + first);
}

void cDIBPal::ClosestColor(uint8_t Red, uint8_t Green, uint8_t Blue, uint8_t& OutRed, uint8_t& OutGreen,
                           uint8_t& OutBlue, uint8_t& OutIndex) const {
    // The handle holds red and blue exchanged: ask for the colour exchanged.
    const uint32_t answer = GetNearestPaletteIndex(hPal_, RGB(Blue, Green, Red));
    // The index must fit the output byte. Throwing here leaves the outputs untouched.
    if (answer > 255) throw Overflow();
    const RGBQUAD& entry = Entry(static_cast<int>(answer));
    OutIndex = static_cast<uint8_t>(answer);
    OutRed = entry.rgbRed;
    OutGreen = entry.rgbGreen;
    OutBlue = entry.rgbBlue;
}

bool cDIBPal::IsGreyScale() const {
    // all_of answers true for an empty range, so an empty palette needs its own answer.
    if (Count_ <= 0) return false;
    return std::all_of(PalEntries_.begin(), PalEntries_.end(), [](const RGBQUAD& e) {
        return e.rgbRed == e.rgbGreen && e.rgbGreen == e.rgbBlue;
    });
}

void cDIBPal::CreateBlackAndWhite() {
    Reset(2);
    PalEntries_[1] = Grey(255);
    BuildLogPalette();
}

void cDIBPal::CreateEGA() {
    Reset(16);
    SetEgaLow(0);
    SetEgaHigh(8);
    BuildLogPalette();
}

void cDIBPal::CreateHalftone() {
    Reset(256);
    // Five levels a channel; the step of 64 would reach 256, written 255.
    const uint8_t levels[5] = {0, 64, 128, 192, 255};
    // Red runs fastest: b = 1, g = 2, r = 3 gives entry 38 with blue 64, green 128, red 192. The
    // 125 colours fill entries 0 to 124; the rest stay black.
    for (int b = 0; b < 5; ++b)
        for (int g = 0; g < 5; ++g)
            for (int r = 0; r < 5; ++r) PalEntries_[25 * b + 5 * g + r] = RGBQUAD{levels[b], levels[g], levels[r], 0};
    BuildLogPalette();
}

void cDIBPal::CreateWebsafe() {
    Reset(256);
    // The same table the GIF writer maps pictures of many colours to.
    const auto& web = WebSafeColours();
    std::copy(web.begin(), web.end(), PalEntries_.begin());
    BuildLogPalette();
}

void cDIBPal::CreateGreys_016() {
    Reset(16);
    // Steps of 17 reach both ends exactly, as 17 x 15 = 255.
    for (int i = 0; i < 16; ++i) PalEntries_[i] = Grey(17 * i);
    BuildLogPalette();
}

void cDIBPal::CreateGreys_256() {
    Reset(256);
    for (int i = 0; i < 256; ++i) PalEntries_[i] = Grey(i);
    BuildLogPalette();
}

void cDIBPal::CreateSampled(const cDIB& source, int side) {
    cDIB sample;
    // On failure the palette stays as it was, because Reset comes later.
    if (!sample.Create(side, side, 0)) return;
    sample.LoadDIBBlt(source);
    Reset(side * side);
    // Each sample pixel becomes an entry as it stands, repeated colours included. This needs 4
    // bytes a pixel in RGBQUAD order: side 4 gives 16 entries, 64 bytes.
    std::memcpy(PalEntries_.data(), sample.lpBits(), static_cast<size_t>(sample.Size()));
    BuildLogPalette();
}

void cDIBPal::CreateFastOptimal_016(const cDIB& Source) { CreateSampled(Source, 4); }

void cDIBPal::CreateFastOptimal_256(const cDIB& Source) { CreateSampled(Source, 16); }

}  // namespace imaging
