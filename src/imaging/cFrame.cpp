/*
 * Holds a rectangle in picture pixels and derives its view-pixel copy from it. Changes to the
 * frame or the scale end in ScaleFrame, and Clear empties both rectangles, so painting can use the
 * scaled copy as it stands. Whether there is a frame is judged by the unscaled rectangle. The
 * brush index moves independently of both.
 */
#include "imaging/cFrame.h"

#include "imaging/Rounding.h"

#include <limits>
#include <utility>

namespace imaging {

using namespace platform::gdi;

namespace {

// Stripes two pixels wide running diagonally.
constexpr std::array<uint8_t, 8> kStripes{0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99};

// A coordinate times the scale, to the nearest whole pixel (halves to the
// even neighbour), held within 32 bits.
int32_t ScaleCoordinate(int32_t v, float scale) {
    // At scale 0.5, 5 gives 2.5 and so 2, while 7 gives 3.5 and so 4.
    const double r = RoundHalfEven(static_cast<double>(v) * static_cast<double>(scale));
    // The limits are tested before the cast, since converting a double outside the 32-bit range is
    // undefined.
    if (r <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (r >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

}  // namespace

cFrame::cFrame() {
    // Brush k is brush 0 shifted up by k rows.
    for (int k = 0; k < kBrushes; ++k)
        for (size_t r = 0; r < 8; ++r) brushes_[static_cast<size_t>(k)].rows[r] = kStripes[(r + k) % 8];
}

void cFrame::Init(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    // The scale and the current brush survive a new Init.
    bounds_ = {X1, Y1, X2, Y2};
    Clear();
}

void cFrame::Clear() {
    SetRectEmpty(frame_);
    SetRectEmpty(scaled_);
}

void cFrame::SetFrameRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool CropMain) {
    if (X2 < X1) std::swap(X1, X2);
    if (Y2 < Y1) std::swap(Y1, Y2);
    frame_ = {X1, Y1, X2, Y2};
    if (CropMain)
        Crop();
    else
        ScaleFrame();
}

void cFrame::Crop() {
    frame_ = IntersectRect(frame_, bounds_);
    ScaleFrame();
}

void cFrame::offset(int32_t dx, int32_t dy) {
    frame_ = OffsetRect(frame_, dx, dy);
    ScaleFrame();
}

void cFrame::PaintToDC(DeviceContext* hDC, int32_t xOffset, int32_t yOffset) const {
    if (IsFrameEmpty()) return;
    // The offsets are added after scaling, so they count view pixels.
    platform::gdi::FrameRect(hDC, OffsetRect(scaled_, xOffset, yOffset), brushes_[static_cast<size_t>(brushIndex_)],
                             RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF));
}

// The stripes repeat after four rows, so a full round shows the cycle twice: brush 5 looks like
// brush 1.
void cFrame::RotateBrush() { brushIndex_ = (brushIndex_ + 1) % kBrushes; }

bool cFrame::GetFrameRect(int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2, bool Scaled) const {
    if (IsFrameEmpty()) return false;
    const RECT& r = Scaled ? scaled_ : frame_;
    X1 = r.left;
    Y1 = r.top;
    X2 = r.right;
    Y2 = r.bottom;
    return Scaled;
}

void cFrame::SetScaleFactor(float Factor) {
    // A factor that is not a number is no scale either.
    scale_ = Factor >= kMinScale ? Factor : kMinScale;
    ScaleFrame();
}

void cFrame::ScaleFrame() {
    // Works from frame_ each time, so rounding does not build up over repeated zooming. Edges are
    // scaled, not the width: 3 to 6 at 0.5 becomes 2 to 3.
    scaled_ = {ScaleCoordinate(frame_.left, scale_), ScaleCoordinate(frame_.top, scale_),
               ScaleCoordinate(frame_.right, scale_), ScaleCoordinate(frame_.bottom, scale_)};
}

}  // namespace imaging
