/*
 * Copies, stretches and fills pixels in the bitmaps that device contexts have selected, and reads
 * colour tables and rows back out. The three drawing functions write only to 32-bit targets, so a
 * bitmap must be selected first, and they return false when that does not hold. They take rows
 * counted from the top, which TargetPixel and RowFromTop turn into the bottom-first storage.
 * GetDIBits works on a bitmap directly and counts rows in stored order.
 */
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::gdi {

std::unique_ptr<DeviceContext> DeviceContext::CreateCompatibleDC() {
    return std::unique_ptr<DeviceContext>(new DeviceContext);
}

Bitmap* DeviceContext::SelectObject(Bitmap* bitmap) {
    // The context only points at the bitmap: neither the old nor the new one is freed here, so the
    // caller must keep a selected bitmap alive while it is drawn with.
    Bitmap* old = bitmap_;
    bitmap_ = bitmap;
    return old;
}

int DeviceContext::SetStretchBltMode(int mode) {
    const int old = stretchMode_;
    stretchMode_ = mode;
    return old;
}

namespace {

// The 32-bit target pixel `x` of the row `yTop` rows below the top.
uint8_t* TargetPixel(Bitmap& target, int x, int yTop) {
    return target.StoredRow(target.Height() - 1 - yTop) + 4 * static_cast<int64_t>(x);
}

void PutColour(uint8_t* p, const RGBQUAD& c) {
    p[0] = c.rgbBlue;
    p[1] = c.rgbGreen;
    p[2] = c.rgbRed;
    p[3] = c.rgbReserved;
}

// The target must have 32 bits because TargetPixel and PutColour work in steps of four bytes; the
// source may have another depth, since Bitmap::Colour converts it.
bool Drawable(const DeviceContext* dst, const DeviceContext* src) {
    return dst && src && dst->SelectedBitmap() && src->SelectedBitmap() &&
           dst->SelectedBitmap()->BitsPerPixel() == 32;
}

}  // namespace

bool BitBlt(DeviceContext* dst, int x, int y, int w, int h, const DeviceContext* src, int xSrc,
            int ySrc) {
    if (!Drawable(dst, src)) return false;
    Bitmap& target = *dst->SelectedBitmap();
    const Bitmap& source = *src->SelectedBitmap();
    // Clip the block to both bitmaps, moving both corners together.
    int64_t left = 0, top = 0, right = w, bottom = h;
    // The bounds are offsets within the block, so one value shifts source and target alike. With x
    // = -3 and xSrc = 0, left becomes 3 and source column 3 lands in target column 0.
    left = std::max<int64_t>({left, -int64_t{x}, -int64_t{xSrc}});
    top = std::max<int64_t>({top, -int64_t{y}, -int64_t{ySrc}});
    right = std::min<int64_t>({right, int64_t{target.Width()} - x, int64_t{source.Width()} - xSrc});
    bottom = std::min<int64_t>({bottom, int64_t{target.Height()} - y, int64_t{source.Height()} - ySrc});
    // A block wholly outside either bitmap counts as success. A zero or negative w or h ends here
    // too, whereas StretchBlt refuses it.
    if (left >= right || top >= bottom) return true;

    for (int64_t j = top; j < bottom; ++j) {
        uint8_t* out = TargetPixel(target, static_cast<int>(x + left), static_cast<int>(y + j));
        const int sy = static_cast<int>(ySrc + j);
        if (source.BitsPerPixel() == 32) {
            std::memcpy(out, source.RowFromTop(sy) + 4 * (xSrc + left), static_cast<size_t>(4 * (right - left)));
            continue;
        }
        for (int64_t i = left; i < right; ++i, out += 4) {
            RGBQUAD c = source.Colour(static_cast<int>(xSrc + i), sy);
            c.rgbReserved = 0;
            PutColour(out, c);
        }
    }
    return true;
}

bool StretchBlt(DeviceContext* dst, int x, int y, int w, int h, const DeviceContext* src, int xSrc,
                int ySrc, int wSrc, int hSrc) {
    if (!Drawable(dst, src) || w <= 0 || h <= 0 || wSrc <= 0 || hSrc <= 0) return false;
    Bitmap& target = *dst->SelectedBitmap();
    const Bitmap& source = *src->SelectedBitmap();

    // The source column under the centre of every target column; -1 when
    // it falls outside the source.
    auto sample = [](int64_t i, int64_t n, int64_t nSrc, int64_t origin, int64_t limit) {
        // The centre of target pixel i is (2i + 1) / 2n of the way across, here in whole numbers.
        // Shrinking 4 columns to 2 picks columns 1 and 3; stretching 2 to 4 picks 0, 0, 1, 1.
        const int64_t s = origin + (2 * i + 1) * nSrc / (2 * n);
        return (s >= 0 && s < limit) ? s : int64_t{-1};
    };
    // Only the target clips this range, and i and j stay offsets in the full w by h block, so
    // clipping does not shift which source pixel is sampled.
    const int x0 = std::max(0, -x);
    const int x1 = static_cast<int>(std::min<int64_t>(w, int64_t{target.Width()} - x));
    const int y0 = std::max(0, -y);
    const int y1 = static_cast<int>(std::min<int64_t>(h, int64_t{target.Height()} - y));
    if (x0 >= x1 || y0 >= y1) return true;
    // At equal sizes every target pixel takes the source pixel under it:
    // whole rows are copied.
    const bool sameSize = w == wSrc && h == hSrc && source.BitsPerPixel() == 32 && x >= 0 && y >= 0 &&
                          xSrc >= 0 && ySrc >= 0 && int64_t{xSrc} + w <= source.Width() &&
                          int64_t{ySrc} + h <= source.Height();
    // With w equal to wSrc, sample gives origin + (2i + 1) / 2, which rounds down to origin + i,
    // so the copy yields the same pixels as the loop below.
    if (sameSize) {
        for (int j = y0; j < y1; ++j)
            std::memcpy(TargetPixel(target, x + x0, y + j), source.RowFromTop(ySrc + j) + 4 * int64_t{xSrc + x0},
                        static_cast<size_t>(4 * (x1 - x0)));
        return true;
    }
    // The column choice is the same for every row, so the divisions are done once here rather than
    // for each pixel.
    std::vector<int64_t> columns(static_cast<size_t>(x1 - x0));
    for (int i = x0; i < x1; ++i) columns[i - x0] = sample(i, w, wSrc, xSrc, source.Width());

    for (int j = y0; j < y1; ++j) {
        const int64_t sy = sample(j, h, hSrc, ySrc, source.Height());
        // Target pixels whose sample falls outside the source keep their old colour; they are not
        // cleared.
        if (sy < 0) continue;
        uint8_t* out = TargetPixel(target, x + x0, y + j);
        const uint8_t* row = source.RowFromTop(static_cast<int>(sy));
        for (int i = x0; i < x1; ++i, out += 4) {
            const int64_t sx = columns[i - x0];
            if (sx < 0) continue;
            if (source.BitsPerPixel() == 32) {
                std::memcpy(out, row + 4 * sx, 4);
            } else {
                RGBQUAD c = source.Colour(static_cast<int>(sx), static_cast<int>(sy));
                c.rgbReserved = 0;
                PutColour(out, c);
            }
        }
    }
    return true;
}

bool FillSolidRect(DeviceContext* dc, int left, int top, int right, int bottom, COLORREF colour) {
    if (!dc || !dc->SelectedBitmap() || dc->SelectedBitmap()->BitsPerPixel() != 32) return false;
    Bitmap& target = *dc->SelectedBitmap();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, target.Width());
    bottom = std::min(bottom, target.Height());
    if (left >= right || top >= bottom) return true;
    const RGBQUAD c{BlueOf(colour), GreenOf(colour), RedOf(colour), 0};
    // One row is painted pixel by pixel, the others copied from it.
    uint8_t* first = TargetPixel(target, left, top);
    // The right and bottom edges are exclusive: left 2 and right 5 paint columns 2, 3 and 4. The
    // fourth byte of each painted pixel becomes 0.
    for (int x = left; x < right; ++x) PutColour(first + 4 * (x - left), c);
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(TargetPixel(target, left, y), first, static_cast<size_t>(4 * (right - left)));
    return true;
}

unsigned GetDIBColorTable(const DeviceContext* dc, unsigned start, unsigned count, RGBQUAD* out) {
    if (!dc || !dc->SelectedBitmap() || !out) return 0;
    const std::vector<RGBQUAD>& table = dc->SelectedBitmap()->ColorTable();
    // This keeps the subtraction below from wrapping around, and also answers 0 for bitmaps above
    // 8 bits, whose colour table is empty.
    if (start >= table.size()) return 0;
    const unsigned n = std::min<unsigned>(count, static_cast<unsigned>(table.size()) - start);
    std::copy_n(table.begin() + start, n, out);
    return n;
}

int GetDIBits(const Bitmap& bitmap, int startScan, int lines, uint8_t* out,
              const BITMAPINFOHEADER& format) {
    const int depth = format.biBitCount;
    const bool sameDepth = depth == bitmap.BitsPerPixel();
    if (!out || format.biWidth != bitmap.Width() || (!sameDepth && depth != 24 && depth != 32)) return 0;
    // Comparing with Height() - lines avoids overflow in startScan + lines. For 10 rows and 4
    // lines the last start accepted is 6; a range that runs past the top is refused whole, not
    // shortened.
    if (startScan < 0 || lines <= 0 || startScan > bitmap.Height() - lines) return 0;
    const int64_t stride = DibStride(bitmap.Width(), depth);
    for (int n = 0; n < lines; ++n) {
        const int y = startScan + n;
        uint8_t* row = out + stride * n;
        if (sameDepth) {
            std::memcpy(row, bitmap.StoredRow(y), static_cast<size_t>(stride));
            continue;
        }
        // Clearing first leaves zeros in the row's padding and, at 32 bits, in the fourth byte,
        // neither of which the loop writes.
        std::memset(row, 0, static_cast<size_t>(stride));
        // y counts from the bottom row, while Colour expects a distance from the top.
        const int yTop = bitmap.Height() - 1 - y;
        const int bytes = depth / 8;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const RGBQUAD c = bitmap.Colour(x, yTop);
            row[bytes * x] = c.rgbBlue;
            row[bytes * x + 1] = c.rgbGreen;
            row[bytes * x + 2] = c.rgbRed;
        }
    }
    return lines;
}

}  // namespace platform::gdi
