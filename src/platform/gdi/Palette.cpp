/*
 * Keeps palettes in one table shared by the whole process, guarded by a mutex and keyed by handle,
 * and finds the entry nearest to a colour in two ways. GetNearestPaletteIndex scans the entries of
 * a live handle while holding the lock. NearestColourIndex copies its entries, spends its
 * constructor sorting them into cells of the colour cube, and then answers Find without the table
 * or its lock. Both compare with the same Distance and let the lower index win a tie, so their
 * answers agree.
 */
#include "platform/gdi/Palette.h"

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>

namespace platform::gdi {

namespace {

struct PaletteTable {
    std::mutex lock;
    std::map<HPALETTE, std::vector<PALETTEENTRY>> palettes;
    // Counts up from 1 because CreatePalette answers 0 for failure.
    HPALETTE next = 1;
};

PaletteTable& Table() {
    static PaletteTable table;
    return table;
}

int Square(int v) { return v * v; }

// At most 3 * 255 * 255 = 195075, so an int holds it; the entry's flags play no part.
int Distance(const PALETTEENTRY& e, int r, int g, int b) {
    return Square(e.peRed - r) + Square(e.peGreen - g) + Square(e.peBlue - b);
}

// The strict comparison keeps the first of equal entries; an empty list would give 0.
uint32_t Nearest(const std::vector<PALETTEENTRY>& entries, int r, int g, int b) {
    uint32_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (uint32_t i = 0; i < entries.size(); ++i) {
        const int d = Distance(entries[i], r, g, b);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The smallest and largest squared distance between one channel value and
// the values of a cell [lo, lo + 7].
int MinDistance(int v, int lo) {
    // For lo = 8 the cell ends at 15: v = 20 gives 25, and v = 10, being inside, gives 0.
    const int hi = lo + 7;
    return v < lo ? Square(lo - v) : (v > hi ? Square(v - hi) : 0);
}
// The farthest value of a cell is one of its two ends: v = 10 and lo = 8 give max(4, 25) = 25.
int MaxDistance(int v, int lo) { return std::max(Square(v - lo), Square(v - (lo + 7))); }

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE& palette) {
    if (palette.palVersion != kLogPaletteVersion || palette.palPalEntry.empty() ||
        palette.palPalEntry.size() > 256)
        return 0;
    PaletteTable& table = Table();
    std::lock_guard guard(table.lock);
    const HPALETTE handle = table.next++;
    table.palettes.emplace(handle, palette.palPalEntry);
    return handle;
}

bool DeletePalette(HPALETTE palette) {
    PaletteTable& table = Table();
    std::lock_guard guard(table.lock);
    return table.palettes.erase(palette) > 0;
}

int LivePaletteCount() {
    PaletteTable& table = Table();
    std::lock_guard guard(table.lock);
    return static_cast<int>(table.palettes.size());
}

// The lock is held through the search, since the entries are read in place and DeletePalette on
// another thread would free them.
uint32_t GetNearestPaletteIndex(HPALETTE palette, COLORREF colour) {
    PaletteTable& table = Table();
    std::lock_guard guard(table.lock);
    const auto it = table.palettes.find(palette);
    if (it == table.palettes.end()) return CLR_INVALID;
    return Nearest(it->second, RedOf(colour), GreenOf(colour), BlueOf(colour));
}

NearestColourIndex::NearestColourIndex(const std::vector<PALETTEENTRY>& entries) : entries_(entries) {
    constexpr int kCells = 32 * 32 * 32;
    cellStart_.reserve(kCells + 1);
    std::vector<int> lowest(entries_.size());
    for (int cell = 0; cell < kCells; ++cell) {
        // The cell number packs five bits a channel, red highest: cell 1057 is 1024 + 32 + 1, so
        // r, g and b all start at 8.
        const int r = (cell >> 10) * 8, g = ((cell >> 5) & 31) * 8, b = (cell & 31) * 8;
        // An entry can be nearest to some colour of the cell only when its
        // distance to the cell does not exceed the farthest distance of the
        // entry that is surely closest.
        int bound = std::numeric_limits<int>::max();
        for (size_t i = 0; i < entries_.size(); ++i) {
            const PALETTEENTRY& e = entries_[i];
            lowest[i] = MinDistance(e.peRed, r) + MinDistance(e.peGreen, g) + MinDistance(e.peBlue, b);
            bound = std::min(bound, MaxDistance(e.peRed, r) + MaxDistance(e.peGreen, g) +
                                        MaxDistance(e.peBlue, b));
        }
        cellStart_.push_back(static_cast<uint32_t>(candidates_.size()));
        // This needs a second pass, as the bound is final only once all entries are seen. Equality
        // is kept because such an entry may tie and win by its lower index.
        for (size_t i = 0; i < entries_.size(); ++i)
            if (lowest[i] <= bound) candidates_.push_back(static_cast<uint16_t>(i));
    }
    // One closing offset, so that Find can read cellStart_[cell + 1] for the last cell too.
    cellStart_.push_back(static_cast<uint32_t>(candidates_.size()));
}

uint32_t NearestColourIndex::Find(uint8_t red, uint8_t green, uint8_t blue) const {
    if (entries_.empty()) return CLR_INVALID;
    // Must match the constructor's numbering: (200, 100, 50) gives 25, 12 and 6, so cell 25600 +
    // 384 + 6 = 25990.
    const int cell = ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
    uint32_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // Candidates are in index order, so the first of equal distance wins.
    for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const uint16_t i = candidates_[k];
        const int d = Distance(entries_[i], red, green, blue);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace platform::gdi
