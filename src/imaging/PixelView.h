#pragma once
#include <cstdint>
#include <utility>

namespace imaging {

class cDIB;

// One pixel of a bitmap as memory holds it: blue, green, red and a fourth
// byte that no colour arithmetic reads.
struct Bgra {
    uint8_t b;
    uint8_t g;
    uint8_t r;
    uint8_t a;
};
static_assert(sizeof(Bgra) == 4);

// A view of a bitmap's pixels: (x, y) is pixel x of stored row y, row 0
// being the bottom row. It owns nothing; it is detached when it goes out
// of scope (or by Detach), and its bitmap counts the views it has lent so
// that nobody re-creates the pixels under one.
class PixelView {
public:
    PixelView() = default;
    PixelView(const PixelView&) = delete;
    PixelView& operator=(const PixelView&) = delete;
    PixelView(PixelView&& other) noexcept { *this = std::move(other); }
    PixelView& operator=(PixelView&& other) noexcept {
        if (this != &other) {
            Detach();
            std::swap(data_, other.data_);
            std::swap(width_, other.width_);
            std::swap(height_, other.height_);
            std::swap(lent_, other.lent_);
        }
        return *this;
    }
    ~PixelView() { Detach(); }

    Bgra& operator()(int x, int y) const { return data_[static_cast<int64_t>(y) * width_ + x]; }
    Bgra* Row(int y) const { return data_ + static_cast<int64_t>(y) * width_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Detach() {
        if (lent_) --*lent_;
        data_ = nullptr;
        lent_ = nullptr;
        width_ = height_ = 0;
    }

private:
    friend PixelView MapDIBArray(cDIB& dib);
    PixelView(Bgra* data, int width, int height, int* lent)
        : data_(data), width_(width), height_(height), lent_(lent) {
        if (lent_) ++*lent_;
    }

    Bgra* data_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int* lent_ = nullptr;
};

// A view over the bitmap's pixel memory; detached (empty) when the bitmap
// holds none.
PixelView MapDIBArray(cDIB& dib);

}  // namespace imaging
