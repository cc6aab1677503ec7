#pragma once
#include <cstdint>

namespace platform::gdi {

// Palette indices packed into a row at 1, 4 or 8 bits per pixel: the
// leftmost pixel takes the most significant bits of its byte (bit 7 at 1
// bit, the high nibble at 4 bits).
inline unsigned IndexAt(const uint8_t* row, int64_t x, int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4: return (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
    default: return row[x];
    }
}

// Stores the index (its low bits) for pixel x, leaving the other pixels
// of the byte as they were.
inline void SetIndexAt(uint8_t* row, int64_t x, int bitsPerPixel, unsigned index) {
    switch (bitsPerPixel) {
    case 1: {
        const auto bit = static_cast<uint8_t>(0x80u >> (x & 7));
        row[x >> 3] = static_cast<uint8_t>((index & 1u) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
        return;
    }
    case 4: {
        uint8_t& b = row[x >> 1];
        b = (x & 1) ? static_cast<uint8_t>((b & 0xF0u) | (index & 0x0Fu))
                    : static_cast<uint8_t>((b & 0x0Fu) | ((index & 0x0Fu) << 4));
        return;
    }
    default: row[x] = static_cast<uint8_t>(index);
    }
}

}  // namespace platform::gdi
