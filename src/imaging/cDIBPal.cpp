/*
 * Holds a colour table and the system palette handle made from it. Callers get a pointer to the
 * entries and fill them in; the handle does not follow such changes until it is built again.
 */
#include "imaging/cDIBPal.h"

#include "imaging/ImagingErrors.h"

#include <algorithm>

namespace imaging {

using namespace platform::gdi;

cDIBPal::~cDIBPal() { Clear(); }

RGBQUAD* cDIBPal::InitializePalette(int16_t EntryCount) {
    Count_ = EntryCount;
    if (EntryCount < 1) throw OutOfRange();
    // Replaces the entries, so pointers handed out earlier must no longer be used.
    PalEntries_.assign(static_cast<size_t>(EntryCount), RGBQUAD{});
    return PalEntries_.data();
}

RGBQUAD* cDIBPal::PalettePtr() {
    if (PalEntries_.empty()) throw OutOfRange();
    return PalEntries_.data();
}

void cDIBPal::Clear() {
    PalEntries_.clear();
    Count_ = 0;
    if (hPal_) DeletePalette(hPal_);
    // Zeroed so that a later Clear, such as the destructor's, does not delete the handle twice.
    hPal_ = 0;
}

const RGBQUAD& cDIBPal::Entry(int index) const {
    // Both limits are tested because Count_ can differ from the number of entries after a refused
    // InitializePalette.
    if (index < 0 || index >= Count_ || index >= static_cast<int>(PalEntries_.size())) throw OutOfRange();
    return PalEntries_[static_cast<size_t>(index)];
}

void cDIBPal::BuildLogPalette() {
    if (hPal_) DeletePalette(hPal_);
    hPal_ = 0;
    // A Count of 4 gives a handle of 256 entries, of which the first 4 are copied.
    const size_t size = (Count_ == 2 || Count_ == 16) ? static_cast<size_t>(Count_) : 256;
    LOGPALETTE log;
    log.palPalEntry.resize(size);
    const size_t present = std::min(size, PalEntries_.size());
    for (size_t i = 0; i < present; ++i) {
        // The entry's bytes in the handle's order: red and blue exchanged.
        const RGBQUAD& e = PalEntries_[i];
        log.palPalEntry[i] = PALETTEENTRY{e.rgbBlue, e.rgbGreen, e.rgbRed, e.rgbReserved};
    }
    hPal_ = CreatePalette(log);
}

}  // namespace imaging
