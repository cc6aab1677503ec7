#include "platform/gdi/ImageEncoders.h"

#include "platform/gdi/FileReplace.h"
#include "platform/gdi/GifLzw.h"
#include "platform/gdi/StandardColours.h"
#include "platform/gdi/WebSafeNearest.h"

#include <QtEndian>
#include <array>
#include <cstddef>
#include <cstring>
#include <new>
#include <unistd.h>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform::gdiplus::encoders {

namespace {

constexpr int kMaxGifSide = 65535;

// Blue, green and red of a pixel as one number (the fourth byte dropped).
uint32_t ColourKey(const uint8_t* p) {
    uint32_t pixel;
    std::memcpy(&pixel, p, sizeof pixel);
    return qFromLittleEndian(pixel) & 0xFFFFFFu;
}

// The distance in memory from row y to the next row (0 from the last row).
// The loops ask for the next row's memory while they read row y: they do
// too little per byte to keep enough reads in flight, and a DIB's rows run
// backwards through memory, so the processor's own prefetching starts
// afresh at every row.
std::ptrdiff_t ToNextRow(const GpImage& image, int y) {
    return y + 1 < image.Height() ? image.Row(y + 1) - image.Row(y) : 0;
}

// How many of the pixels from p on, at most `count`, have the colour `key`;
// the memory `ahead` of the pixels read is asked for.
int RunOf(const uint8_t* p, int count, uint32_t key, std::ptrdiff_t ahead) {
    int n = 0;
#ifdef __SSE2__
    const __m128i colour = _mm_set1_epi32(static_cast<int>(key));
    const __m128i mask = _mm_set1_epi32(0xFFFFFF);
    auto same = [&](const uint8_t* at) {  // four pixels' colours against `key`, as lanes of all ones or zeros
        return _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), mask), colour);
    };
    // A cache line at a time while the run lasts, then four pixels.
    for (; n + 16 <= count; n += 16, p += 64) {
        __builtin_prefetch(p + ahead);
        const __m128i all = _mm_and_si128(_mm_and_si128(same(p), same(p + 16)), _mm_and_si128(same(p + 32), same(p + 48)));
        if (_mm_movemask_epi8(all) != 0xFFFF) break;
    }
    for (; n + 4 <= count; n += 4, p += 16) {
        __builtin_prefetch(p + ahead);
        if (_mm_movemask_epi8(same(p)) != 0xFFFF) break;
    }
#endif
    for (; n < count && ColourKey(p) == key; ++n, p += 4) {
    }
    return n;
}

// The colours of an image with at most 256 of them, in the order they are
// first met, with an index for each; it gives up at the 257th colour.
class ExactColours {
public:
    bool Collect(const GpImage& image) {
        for (int y = 0; y < image.Height(); ++y) {
            const uint8_t* p = image.Row(y);
            const std::ptrdiff_t ahead = ToNextRow(image, y);
            // Pages hold long runs of one colour: a run needs one look-up.
            for (int x = 0; x < image.Width();) {
                const uint32_t key = ColourKey(p + 4 * x);
                if (Index(key, true) < 0) return false;
                x += 1 + RunOf(p + 4 * (x + 1), image.Width() - x - 1, key, ahead);
            }
        }
        return true;
    }
    // The index of the colour; -1 when it is not there (added when asked
    // and there is room).
    int Index(uint32_t key, bool add) {
        size_t slot = (key * 2654435761u) >> 22;  // 1024 slots
        while (slots_[slot] != 0) {
            if (slots_[slot] - 1 == key) return indices_[slot];
            slot = (slot + 1) & 1023;
        }
        if (!add || colours_.size() == 256) return -1;
        slots_[slot] = key + 1;
        indices_[slot] = static_cast<int>(colours_.size());
        colours_.push_back(key);
        return indices_[slot];
    }
    const std::vector<uint32_t>& Colours() const { return colours_; }

private:
    std::array<uint32_t, 1024> slots_{};
    std::array<int, 1024> indices_{};
    std::vector<uint32_t> colours_;
};

const gdi::WebSafeNearest& WebSafeIndex() {
    static const gdi::WebSafeNearest index;
    return index;
}

// One row as palette indices, a run of one colour looked up once.
template <class Lookup>
void IndexRow(const uint8_t* p, int width, std::ptrdiff_t ahead, uint8_t* line, Lookup&& lookup) {
    for (int x = 0; x < width;) {
        const uint32_t key = ColourKey(p + 4 * x);
        const int run = 1 + RunOf(p + 4 * (x + 1), width - x - 1, key, ahead);
        std::memset(line + x, static_cast<uint8_t>(lookup(p + 4 * x, key)), static_cast<size_t>(run));
        x += run;
    }
}

void Put16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// The bits an index of a table of `size` entries takes (at least 1).
int BitsFor(int size) {
    int bits = 1;
    while ((1 << bits) < size) ++bits;
    return bits;
}

// The whole GIF file: header, screen with the global colour table, one
// image of every index, end.
QByteArray GifFile(const GpImage& image) {
    ExactColours exact;
    const bool fewColours = exact.Collect(image);

    std::vector<std::array<uint8_t, 3>> table;  // red, green, blue
    if (fewColours) {
        for (const uint32_t c : exact.Colours())
            table.push_back({static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    } else {
        for (const auto& web : gdi::WebSafeColours()) table.push_back({web.rgbRed, web.rgbGreen, web.rgbBlue});
    }
    const int bits = BitsFor(std::max<int>(2, static_cast<int>(table.size())));
    table.resize(size_t{1} << bits, {0, 0, 0});

    QByteArray out;
    out.reserve(static_cast<qsizetype>(1024 + table.size() * 3 + int64_t{image.Width()} * image.Height() / 4));
    out.append("GIF87a", 6);
    Put16(out, image.Width());
    Put16(out, image.Height());
    // A global table of 2^bits entries, eight bits of colour resolution;
    // background 0, no aspect ratio.
    out.append(static_cast<char>(0x80 | 0x70 | (bits - 1)));
    out.append('\0');
    out.append('\0');
    for (const auto& c : table) out.append(reinterpret_cast<const char*>(c.data()), 3);
    out.append(',');
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, image.Width());
    Put16(out, image.Height());
    out.append('\0');  // no local table, not interlaced

    gdi::GifLzwWriter lzw(out, bits);
    std::vector<uint8_t> line(static_cast<size_t>(image.Width()));
    for (int y = 0; y < image.Height(); ++y) {
        const std::ptrdiff_t ahead = ToNextRow(image, y);
        if (fewColours)
            IndexRow(image.Row(y), image.Width(), ahead, line.data(),
                     [&exact](const uint8_t*, uint32_t key) { return exact.Index(key, false); });
        else
            IndexRow(image.Row(y), image.Width(), ahead, line.data(),
                     [](const uint8_t* p, uint32_t) { return WebSafeIndex().Find(p[2], p[1], p[0]); });
        lzw.Add(line.data(), image.Width());
    }
    lzw.Finish();
    out.append(';');
    return out;
}

}  // namespace

bool WriteGif(const GpImage& image, int fd) {
    bool written = false;
    try {
        if (image.Width() > 0 && image.Height() > 0 && image.Width() <= kMaxGifSide && image.Height() <= kMaxGifSide)
            written = gdi::WriteFully(fd, GifFile(image));
    } catch (const std::bad_alloc&) {
        written = false;  // a picture too large for the memory: no file
    }
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

}  // namespace platform::gdiplus::encoders
