#include "platform/gdi/PatternBrush.h"

namespace platform::gdi {

namespace {

void PutPixel(Bitmap& target, int x, int y, COLORREF colour) {
    if (x < 0 || y < 0 || x >= target.Width() || y >= target.Height()) return;
    uint8_t* p = target.StoredRow(target.Height() - 1 - y) + 4 * int64_t{x};
    p[0] = BlueOf(colour);
    p[1] = GreenOf(colour);
    p[2] = RedOf(colour);
    p[3] = 0;
}

}  // namespace

bool FrameRect(DeviceContext* dc, const RECT& rect, const PatternBrush& brush, COLORREF textColour,
               COLORREF backColour) {
    if (!dc || !dc->SelectedBitmap() || dc->SelectedBitmap()->BitsPerPixel() != 32) return false;
    if (IsRectEmpty(rect)) return true;
    Bitmap& target = *dc->SelectedBitmap();
    auto put = [&](int x, int y) { PutPixel(target, x, y, brush.Bit(x, y) ? backColour : textColour); };
    // Only the part of each side that lies on the bitmap is walked, so a
    // rectangle far larger than the bitmap costs no more than the bitmap.
    const int left = std::max(rect.left, 0);
    const int right = std::min(rect.right, target.Width());
    const int top = std::max(rect.top, 0);
    const int bottom = std::min(rect.bottom, target.Height());
    for (int x = left; x < right; ++x) {
        put(x, rect.top);
        put(x, rect.bottom - 1);
    }
    for (int y = top; y < bottom; ++y) {
        put(rect.left, y);
        put(rect.right - 1, y);
    }
    return true;
}

}  // namespace platform::gdi
