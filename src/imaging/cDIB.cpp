/*
 * Keeps one 32-bit picture reachable in two ways: through a device context for drawing and block
 * copies, and through a pointer to the same memory for work on single pixels. Creation selects the
 * bitmap into the context and destruction undoes that in reverse order. Pixel work goes through
 * views that count themselves in the bitmap, and they must be gone before the memory is replaced.
 * A quarter turn changes the size, so it builds a second bitmap and swaps it in.
 */
#include "imaging/cDIB.h"

#include "imaging/Rounding.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "platform/clipboard/Clipboard.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <utility>

namespace imaging {

using namespace platform::gdi;

cDIB::~cDIB() { Destroy(); }

// Widened before multiplying, so that the product is not computed in 32 bits.
int64_t cDIB::Size() const { return int64_t{InfoHeader_.biWidth} * 4 * InfoHeader_.biHeight; }

bool cDIB::Create(int32_t NewWidth, int32_t NewHeight, uint32_t BackColor) {
    // Drops the old picture first, so views of it must already be detached.
    Destroy();
    InfoHeader_ = MakeInfoHeader(NewWidth, NewHeight, 32);
    hDC_ = DeviceContext::CreateCompatibleDC();
    if (!hDC_) return false;
    hDIB_ = Bitmap::CreateDIBSection(InfoHeader_);
    if (!hDIB_) {
        Destroy();
        return false;
    }
    InfoHeader_.biSizeImage = static_cast<uint32_t>(Size());
    lpBits_ = hDIB_->Bits();
    // From here drawing on the context changes the memory lpBits_ points to. The context's former
    // bitmap is remembered for Destroy to put back.
    OldBitmap_ = hDC_->SelectObject(hDIB_.get());
    // A new section is all zeros: black needs no fill.
    if ((BackColor & 0x00FFFFFF) != 0) FillSolidRect(hDC_.get(), 0, 0, NewWidth, NewHeight, BackColor);
    return true;
}

int32_t cDIB::CreateFromStdPicture(const Picture& Picture, cDIBPal& Pal, cDIBDither& Dither) {
    Bitmap* source = Picture.BitmapHandle();
    if (!source) return 0;
    const int width = source->Width();
    const int height = source->Height();
    const int depth = source->BitsPerPixel();
    if (!Create(width, height, 0)) return 0;

    auto pictureDC = DeviceContext::CreateCompatibleDC();
    if (!pictureDC) return 0;
    Bitmap* previous = pictureDC->SelectObject(source);
    BitBlt(hDC_.get(), 0, 0, width, height, pictureDC.get(), 0, 0);
    if (depth <= 8) {
        // The number of colours the depth allows: 4 bits give 16 entries. The table is read
        // through the context, so the source must still be selected into it.
        const int n = 1 << depth;
        GetDIBColorTable(pictureDC.get(), 0, static_cast<unsigned>(n),
                         Pal.InitializePalette(static_cast<int16_t>(n)));
        // Sizes the row buffer for this width, height and depth before GetDIBits writes into it;
        // the same depth goes into the header so that the indices are copied unconverted.
        uint8_t* rows = Dither.InitializePalID(width, height, static_cast<uint8_t>(depth));
        GetDIBits(*source, 0, height, rows, MakeInfoHeader(width, height, static_cast<uint16_t>(depth)));
    }
    pictureDC->SelectObject(previous);
    // Depths above 8 carry no palette and are reported alike, so a 32-bit picture answers 24.
    return depth <= 8 ? depth : 24;
}

void cDIB::LoadBlt(const DeviceContext* hSrcDC, int32_t X, int32_t Y) {
    if (!hDIB_) return;
    BitBlt(hDC_.get(), 0, 0, Width(), Height(), hSrcDC, X, Y);
}

void cDIB::LoadDIBBlt(const cDIB& DIB) {
    if (!hDIB_ || !DIB.hDIB()) return;
    DIB.Stretch(hDC_.get(), 0, 0, Width(), Height(), 0, 0, DIB.Width(), DIB.Height(), COLORONCOLOR);
}

void cDIB::Paint(DeviceContext* hDstDC, int32_t X, int32_t Y, int32_t ScaleFactor) const {
    if (!hDIB_) return;
    StretchBlt(hDstDC, X, Y, Width() * ScaleFactor, Height() * ScaleFactor, hDC_.get(), 0, 0, Width(), Height());
}

void cDIB::Stretch(DeviceContext* hDstDC, int32_t X, int32_t Y, int32_t nWidth, int32_t nHeight, int32_t xSrc,
                   int32_t ySrc, int32_t nSrcWidth, int32_t nSrcHeight, int32_t StretchColorMode) const {
    if (!hDIB_ || !hDstDC) return;
    // The target context belongs to the caller, so its stretch mode is put back after the copy.
    const int previous = hDstDC->SetStretchBltMode(StretchColorMode);
    StretchBlt(hDstDC, X, Y, nWidth, nHeight, hDC_.get(), xSrc, ySrc, nSrcWidth, nSrcHeight);
    hDstDC->SetStretchBltMode(previous);
}

void cDIB::Destroy() {
    // A view lent out must be detached before its pixels go away.
    Q_ASSERT(lentViews_ == 0);
    if (hDC_) {
        // The former bitmap goes back in before the section is freed, so the context does not hold
        // a deleted bitmap. InfoHeader_ is left alone, which is why the size can still be asked
        // for afterwards.
        if (hDIB_) hDC_->SelectObject(OldBitmap_);
        hDIB_.reset();
        hDC_.reset();
    }
    OldBitmap_ = nullptr;
    lpBits_ = nullptr;
}

// Leaves the other object without a bitmap. lentViews_ is not swapped, since views point at the
// counter of the object they were made from; neither side may have views attached here.
void cDIB::TakeBitmapOf(cDIB& other) {
    Destroy();
    std::swap(InfoHeader_, other.InfoHeader_);
    std::swap(hDC_, other.hDC_);
    std::swap(hDIB_, other.hDIB_);
    std::swap(OldBitmap_, other.OldBitmap_);
    std::swap(lpBits_, other.lpBits_);
}

void cDIB::MirrorLeftToRight() {
    PixelView view = MapDIBArray(*this);
    for (int y = 0; y < view.Height(); ++y) {
        // Reversed as 32-bit words, so each pixel moves whole and its channel order is kept.
        auto* row = reinterpret_cast<uint32_t*>(view.Row(y));
        std::reverse(row, row + view.Width());
    }
}

void cDIB::MirrorTopToBottom() {
    PixelView view = MapDIBArray(*this);
    // The two rows close in on each other and a middle row stays: with 5 rows, 0 swaps with 4 and
    // 1 with 3. An empty view starts with z at -1 and does nothing.
    for (int y = 0, z = view.Height() - 1; y < z; ++y, --z)
        std::swap_ranges(view.Row(y), view.Row(y) + view.Width(), view.Row(z));
}

void cDIB::Orientation(bool Rotate90, bool FlipH, bool FlipV) {
    if (!hDIB_) return;
    // Mirroring happens before the turn, which exchanges the axes. A left-right mirror of the
    // turned picture is therefore made as a top-bottom mirror here, and the other way round.
    if ((FlipH && !Rotate90) || (FlipV && Rotate90)) MirrorLeftToRight();
    if ((FlipV && !Rotate90) || (FlipH && Rotate90)) MirrorTopToBottom();
    if (Rotate90) {
        // The turned picture is built beside this one and then takes its
        // place, so a failed allocation leaves the picture as it was.
        cDIB turned;
        const int oldWidth = Width();
        const int oldHeight = Height();
        if (!turned.Create(oldHeight, oldWidth)) return;
        {
            // The views end with this block, so both counters are back before TakeBitmapOf
            // destroys the old pixels.
            PixelView source = MapDIBArray(*this);
            PixelView target = MapDIBArray(turned);
            for (int y = 0; y < oldHeight; ++y) {
                // Row 0 is the bottom row. In a picture 3 wide and 2 high, the bottom right pixel
                // (2, 0) goes to (1, 2), the top right of the turned one.
                for (int x = 0; x < oldWidth; ++x) target(oldHeight - 1 - y, x) = source(x, y);
                // The listener is called with both views attached, so it must not re-create this
                // bitmap.
                RaiseProgress(y);
            }
        }
        TakeBitmapOf(turned);
    }
    RaiseProgressEnd();
}

void cDIB::GetBestFitInfo(int32_t DstW, int32_t DstH, int32_t& bfx, int32_t& bfy, int32_t& bfW, int32_t& bfH,
                          bool StretchFit) const {
    bfx = 0;
    bfy = 0;
    // Keeps the ratios below from dividing by zero.
    if (Width() <= 0 || Height() <= 0) {
        bfW = bfH = 0;
        return;
    }
    if (Width() > DstW || Height() > DstH || StretchFit) {
        const auto rx = static_cast<float>(static_cast<double>(DstW) / Width());
        const auto ry = static_cast<float>(static_cast<double>(DstH) / Height());
        // The smaller ratio decides, so that both sides fit. 400 x 300 into 200 x 200 gives 0.5
        // and about 0.67: the width becomes 200, the height 150, and the offsets 0 and 25.
        if (rx >= ry) {
            bfH = DstH;
            bfW = RoundToInt32(static_cast<double>(ry) * Width());
        } else {
            bfW = DstW;
            bfH = RoundToInt32(static_cast<double>(rx) * Height());
        }
    } else {
        bfW = Width();
        bfH = Height();
    }
    bfx = (DstW - bfW) / 2;
    bfy = (DstH - bfH) / 2;
}

void cDIB::CopyToClipboard() const {
    if (!hDIB_) return;
    const QImage image = ToQImage(*hDIB_);
    if (image.isNull()) return;
    platform::SystemClipboard().SetImage(image);
}

PixelView MapDIBArray(cDIB& dib) {
    if (!dib.hDIB_) return {};
    // The view counts itself through the pointer to lentViews_ and counts down again when
    // detached, so the bitmap must outlive it.
    return PixelView(reinterpret_cast<Bgra*>(dib.lpBits_), dib.Width(), dib.Height(), &dib.lentViews_);
}

}  // namespace imaging
