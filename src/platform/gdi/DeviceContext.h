#pragma once
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>

namespace platform::gdi {

// A memory device context: draws into the bitmap selected into it.
// Coordinates count rows from the top of that bitmap.
class DeviceContext {
public:
    // A memory context with no bitmap of its own selected.
    static std::unique_ptr<DeviceContext> CreateCompatibleDC();

    // Selects the bitmap (not owned) and answers the one selected before.
    Bitmap* SelectObject(Bitmap* bitmap);
    Bitmap* SelectedBitmap() const { return bitmap_; }

    // Sets the stretch mode and answers the previous one.
    int SetStretchBltMode(int mode);

private:
    DeviceContext() = default;
    Bitmap* bitmap_ = nullptr;
    int stretchMode_ = BLACKONWHITE;
};

// Copies the w x h block at (xSrc, ySrc) of the source's bitmap to (x, y)
// of the target's, clipped to both. The target must be a 32-bit bitmap;
// a 32-bit source is copied byte for byte, any other has its colours
// written with a fourth byte of 0. False when a bitmap is missing or the
// target is not 32-bit.
bool BitBlt(DeviceContext* dst, int x, int y, int w, int h, const DeviceContext* src, int xSrc,
            int ySrc);

// Resamples the source rectangle onto the target rectangle by taking, for
// every target pixel, the source pixel under its centre (whole pixels,
// nothing blended), clipped to the target. Sizes must be positive.
bool StretchBlt(DeviceContext* dst, int x, int y, int w, int h, const DeviceContext* src, int xSrc,
                int ySrc, int wSrc, int hSrc);

// Fills the rectangle [left, right) x [top, bottom) of the selected 32-bit
// bitmap with the colour (fourth byte 0).
bool FillSolidRect(DeviceContext* dc, int left, int top, int right, int bottom, COLORREF colour);

// Copies up to `count` entries of the selected bitmap's colour table from
// `start` on; answers how many were copied (0 for a bitmap without one).
unsigned GetDIBColorTable(const DeviceContext* dc, unsigned start, unsigned count, RGBQUAD* out);

// Writes `lines` stored rows of the bitmap from `startScan` on (0 = the
// bottom row) into `out` at the depth of `format`: the bitmap's own depth
// (the rows as they are), or 24 or 32 bits (the colours). Rows are padded
// to whole 32-bit words. Answers the number of rows written, 0 when the
// depth cannot be given or the range is outside the bitmap.
int GetDIBits(const Bitmap& bitmap, int startScan, int lines, uint8_t* out,
              const BITMAPINFOHEADER& format);

}  // namespace platform::gdi
