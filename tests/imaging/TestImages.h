#pragma once
#include "imaging/PixelView.h"
#include "imaging/ProgressEvents.h"
#include "imaging/cDIB.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/IndexPacking.h"
#include "platform/gdi/Picture.h"

#include <QImage>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

// Pictures, bitmaps and event recorders the imaging tests share.
namespace imaging_test {

// A colour as red, green, blue, for comparisons.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Records the progress events of an image operation.
struct EventLog : imaging::ProgressListener {
    std::vector<int32_t> progress;
    int ends = 0;
    void Progress(int32_t value) override { progress.push_back(value); }
    void ProgressEnd() override { ++ends; }
};

// An indexed bitmap picture: `index(x, yTop)` gives each pixel's index.
inline platform::gdi::Picture IndexedPicture(int width, int height, int depth,
                                             std::vector<platform::gdi::RGBQUAD> table,
                                             const std::function<unsigned(int, int)>& index) {
    auto bitmap = platform::gdi::Bitmap::CreateDIBSection(
        platform::gdi::MakeInfoHeader(width, height, static_cast<uint16_t>(depth)), std::move(table));
    for (int yTop = 0; yTop < height; ++yTop)
        for (int x = 0; x < width; ++x)
            platform::gdi::SetIndexAt(bitmap->StoredRow(height - 1 - yTop), x, depth, index(x, yTop));
    return platform::gdi::Picture::FromBitmap(std::move(bitmap));
}

// Every channel and the fourth byte of every pixel random.
inline void FillRandom(imaging::cDIB& dib, uint32_t seed) {
    std::mt19937 gen(seed);
    uint8_t* p = dib.lpBits();
    for (int64_t i = 0; i < dib.Size(); ++i) p[i] = static_cast<uint8_t>(gen() >> 24);
}

// Sets pixel (x, y) (y = stored row, 0 at the bottom) to blue, green, red.
inline void SetPixel(imaging::cDIB& dib, int x, int y, uint8_t b, uint8_t g, uint8_t r) {
    imaging::PixelView v = imaging::MapDIBArray(dib);
    v(x, y).b = b;
    v(x, y).g = g;
    v(x, y).r = r;
}

inline imaging::Bgra Pixel(imaging::cDIB& dib, int x, int y) { return imaging::MapDIBArray(dib)(x, y); }

// A w x h bitmap whose pixel (x, y) has blue = rowStep x y + x (green
// and red 0), so that every pixel can be told from its neighbours.
inline void FillNumbered(imaging::cDIB& dib, int w, int h, int rowStep) {
    dib.Create(w, h);
    imaging::PixelView v = imaging::MapDIBArray(dib);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v(x, y) = imaging::Bgra{static_cast<uint8_t>(rowStep * y + x), 0, 0, 0};
}

// A bitmap of a grey level (every channel the same).
inline void FillGrey(imaging::cDIB& dib, int w, int h, uint8_t level) {
    dib.Create(w, h, platform::gdi::RGB(level, level, level));
}

// The picture as Qt sees it, top row first, RGB32.
inline QImage AsImage(imaging::cDIB& dib) {
    QImage image(dib.Width(), dib.Height(), QImage::Format_RGB32);
    imaging::PixelView v = imaging::MapDIBArray(dib);
    for (int yTop = 0; yTop < dib.Height(); ++yTop)
        for (int x = 0; x < dib.Width(); ++x) {
            const imaging::Bgra& p = v(x, dib.Height() - 1 - yTop);
            image.setPixel(x, yTop, qRgb(p.r, p.g, p.b));
        }
    return image;
}

}  // namespace imaging_test
