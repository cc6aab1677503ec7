#include "platform/gdi/ImageEncoders.h"

#include "platform/gdi/Palette.h"
#include "platform/gdi/StandardColours.h"

#include <array>
#include <unistd.h>
#include <vector>

#include <gif_lib.h>

namespace platform::gdiplus::encoders {

namespace {

constexpr int kMaxGifSide = 65535;

uint32_t ColourKey(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

// The colours of an image with at most 256 of them, in the order they are
// first met, with an index for each; it gives up at the 257th colour.
class ExactColours {
public:
    bool Collect(const GpImage& image) {
        for (int y = 0; y < image.Height(); ++y) {
            const uint8_t* p = image.Row(y);
            for (int x = 0; x < image.Width(); ++x, p += 4)
                if (Index(ColourKey(p), true) < 0) return false;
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

const gdi::NearestColourIndex& WebSafeIndex() {
    static const gdi::NearestColourIndex index = [] {
        std::vector<gdi::PALETTEENTRY> entries;
        for (const gdi::RGBQUAD& c : gdi::WebSafeColours())
            entries.push_back(gdi::PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, 0});
        return gdi::NearestColourIndex(entries);
    }();
    return index;
}

}  // namespace

bool WriteGif(const GpImage& image, int fd) {
    if (image.Width() > kMaxGifSide || image.Height() > kMaxGifSide) {
        ::close(fd);
        return false;
    }
    ExactColours exact;
    const bool fewColours = exact.Collect(image);

    std::vector<GifColorType> table(256);
    int tableSize = 256;
    if (fewColours) {
        const auto& colours = exact.Colours();
        tableSize = 2;
        while (tableSize < static_cast<int>(colours.size())) tableSize *= 2;
        for (size_t i = 0; i < colours.size(); ++i)
            table[i] = GifColorType{static_cast<GifByteType>(colours[i] >> 16),
                                    static_cast<GifByteType>(colours[i] >> 8),
                                    static_cast<GifByteType>(colours[i])};
    } else {
        const auto& web = gdi::WebSafeColours();
        for (int i = 0; i < 256; ++i) table[i] = GifColorType{web[i].rgbRed, web[i].rgbGreen, web[i].rgbBlue};
    }

    int error = 0;
    GifFileType* gif = EGifOpenFileHandle(fd, &error);
    if (!gif) {
        ::close(fd);
        return false;
    }
    ColorMapObject* map = GifMakeMapObject(tableSize, table.data());
    bool ok = map && EGifPutScreenDesc(gif, image.Width(), image.Height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, image.Width(), image.Height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(image.Width()));
    for (int y = 0; ok && y < image.Height(); ++y) {
        const uint8_t* p = image.Row(y);
        for (int x = 0; x < image.Width(); ++x, p += 4) {
            line[x] = static_cast<GifPixelType>(fewColours ? exact.Index(ColourKey(p), false)
                                                           : WebSafeIndex().Find(p[2], p[1], p[0]));
        }
        ok = EGifPutLine(gif, line.data(), image.Width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    return ok && closed;
}

}  // namespace platform::gdiplus::encoders
