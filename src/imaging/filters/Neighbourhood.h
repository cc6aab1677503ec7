#pragma once
#include "imaging/filters/FilterFrame.h"

#include <algorithm>

// The 3 x 3 neighbourhood of a pixel and a pass over the interior that
// computes every channel from it.
namespace imaging::filters {

using Channel = uint8_t Bgra::*;
inline constexpr Channel kChannels[3] = {&Bgra::b, &Bgra::g, &Bgra::r};

// The 3 x 3 window of a view around one pixel; dy = +1 is the row above
// on the screen (the next stored row).
class Window {
public:
    Window(const PixelView& view, int x, int y)
        : below_(view.Row(y - 1) + x), centre_(view.Row(y) + x), above_(view.Row(y + 1) + x) {}
    int At(int dx, int dy, Channel c) const { return (dy < 0 ? below_ : dy > 0 ? above_ : centre_)[dx].*c; }
    int Centre(Channel c) const { return centre_->*c; }
    int Max(Channel c) const {
        int m = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) m = std::max(m, At(dx, dy, c));
        return m;
    }
    int SumOfEight(Channel c) const {
        return At(-1, -1, c) + At(0, -1, c) + At(1, -1, c) + At(-1, 0, c) + At(1, 0, c) + At(-1, 1, c) +
               At(0, 1, c) + At(1, 1, c);
    }
    int SumOfFour(Channel c) const { return At(-1, 0, c) + At(1, 0, c) + At(0, -1, c) + At(0, 1, c); }

private:
    const Bgra* below_;
    const Bgra* centre_;
    const Bgra* above_;
};

// One pass over the interior: every channel of pixel (x, y) of the target
// becomes compute(window of `from` around (x, y), channel, x, y); the
// three results are written together, after all three are known.
template <class Compute>
void InteriorPass(FilterFrame& frame, const PixelView& from, ProgressCounter& counter, Compute&& compute) {
    const PixelView& to = frame.Target();
    frame.Rows(Interior(frame.Height()), counter, [&](int y) {
        Bgra* out = to.Row(y);
        for (int x = 1; x <= frame.Width() - 2; ++x) {
            const Window window(from, x, y);
            const uint8_t b = compute(window, &Bgra::b, x, y);
            const uint8_t g = compute(window, &Bgra::g, x, y);
            const uint8_t r = compute(window, &Bgra::r, x, y);
            out[x].b = b;
            out[x].g = g;
            out[x].r = r;
        }
    });
}

}  // namespace imaging::filters
