#pragma once
#include <cstdint>
#include <cstring>

// Rows of pixels as the image files want them: a row of pixels of four
// bytes (blue, green, red, a fourth byte) packed as red, green, blue.
namespace platform::gdi {

// Packs `width` pixels into width x 3 bytes, red first.
inline void PackRgbRow(const uint8_t* pixels, int width, uint8_t* out) {
    auto load = [](const uint8_t* at) {
        uint32_t v;
        std::memcpy(&v, at, sizeof v);
        return v;
    };
    auto store = [](uint8_t* at, uint32_t v) { std::memcpy(at, &v, sizeof v); };
    // Four pixels make three words: each pixel's bytes reversed and moved
    // down a byte give red, green, blue in its low three bytes.
    int x = 0;
    for (; x + 4 <= width; x += 4, out += 12) {
        const uint32_t q0 = __builtin_bswap32(load(pixels + 4 * x)) >> 8;
        const uint32_t q1 = __builtin_bswap32(load(pixels + 4 * x + 4)) >> 8;
        const uint32_t q2 = __builtin_bswap32(load(pixels + 4 * x + 8)) >> 8;
        const uint32_t q3 = __builtin_bswap32(load(pixels + 4 * x + 12)) >> 8;
        store(out, q0 | (q1 << 24));
        store(out + 4, (q1 >> 8) | (q2 << 16));
        store(out + 8, (q2 >> 16) | (q3 << 8));
    }
    for (; x < width; ++x, out += 3) {
        const uint8_t* p = pixels + 4 * x;
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
    }
}

// Packs `width` pixels with their alpha into width x 4 bytes: red, green,
// blue, alpha.
inline void PackRgbaRow(const uint8_t* pixels, int width, uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        uint32_t p;
        std::memcpy(&p, pixels + 4 * x, sizeof p);
        p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        std::memcpy(out + 4 * x, &p, sizeof p);
    }
}

}  // namespace platform::gdi
