#include "platform/gdi/RgbRows.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZV_X86_VECTORS 1
#endif

namespace platform::gdi {

namespace {

uint32_t Load(const uint8_t* at) {
    uint32_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void Store(uint8_t* at, uint32_t v) { std::memcpy(at, &v, sizeof v); }

// Four pixels make three words of three bytes each: `order` gives each
// pixel's three bytes in the file's order in its low three bytes.
template <class Order>
void PackThree(const uint8_t* pixels, int from, int width, uint8_t* out, Order order) {
    int x = from;
    out += 3 * from;
    for (; x + 4 <= width; x += 4, out += 12) {
        const uint32_t q0 = order(Load(pixels + 4 * x)), q1 = order(Load(pixels + 4 * x + 4));
        const uint32_t q2 = order(Load(pixels + 4 * x + 8)), q3 = order(Load(pixels + 4 * x + 12));
        Store(out, q0 | (q1 << 24));
        Store(out + 4, (q1 >> 8) | (q2 << 16));
        Store(out + 8, (q2 >> 16) | (q3 << 8));
    }
    for (; x < width; ++x, out += 3) {
        const uint32_t q = order(Load(pixels + 4 * x));
        out[0] = static_cast<uint8_t>(q);
        out[1] = static_cast<uint8_t>(q >> 8);
        out[2] = static_cast<uint8_t>(q >> 16);
    }
}

// Reversed and moved down a byte: red, green, blue.
uint32_t RedFirst(uint32_t p) { return __builtin_bswap32(p) >> 8; }
uint32_t BlueFirst(uint32_t p) { return p & 0xFFFFFFu; }

#ifdef ZV_X86_VECTORS

bool HasByteShuffles() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Sixteen pixels at a time: each four shuffled to twelve bytes, the four
// pieces laid end to end in three vectors. Answers the pixels done.
// Four pixels from `at` shuffled (a lambda would not take the target).
__attribute__((target("ssse3"), always_inline)) inline __m128i Shuffled(const uint8_t* at, __m128i shuffle) {
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), shuffle);
}

__attribute__((target("ssse3"))) int PackThreeSsse3(const uint8_t* pixels, int width, uint8_t* out, __m128i shuffle) {
    int x = 0;
    for (; x + 16 <= width; x += 16, out += 48) {
        const uint8_t* at = pixels + 4 * x;
        const __m128i a = Shuffled(at, shuffle), b = Shuffled(at + 16, shuffle), c = Shuffled(at + 32, shuffle),
                      d = Shuffled(at + 48, shuffle);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(a, _mm_slli_si128(b, 12)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
    }
    return x;
}

#endif

}  // namespace

void PackRgbRow(const uint8_t* pixels, int width, uint8_t* out) {
    int done = 0;
#ifdef ZV_X86_VECTORS
    if (HasByteShuffles())
        done = PackThreeSsse3(pixels, width, out, _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
#endif
    PackThree(pixels, done, width, out, RedFirst);
}

void PackBgrRow(const uint8_t* pixels, int width, uint8_t* out) {
    int done = 0;
#ifdef ZV_X86_VECTORS
    if (HasByteShuffles())
        done = PackThreeSsse3(pixels, width, out, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
#endif
    PackThree(pixels, done, width, out, BlueFirst);
}

void PackRgbaRow(const uint8_t* pixels, int width, uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        const uint32_t p = Load(pixels + 4 * x);  // blue, green, red, alpha
        Store(out + 4 * x, (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16));
    }
}

}  // namespace platform::gdi
