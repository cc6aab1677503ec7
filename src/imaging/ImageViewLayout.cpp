/*
 * Works out where a picture sits in a view control and turns mouse positions into picture pixels,
 * either fitted to the control or magnified with scrolling. Layout sets the box, scroll positions
 * and scale factor that painting, coordinate conversion and dragging read, so it has to run again
 * after the control size, zoom or picture changes. A drag begins with Press, which records the
 * mouse position, goes on through DragScroll or DragFrame, and ends with Release.
 */
#include "imaging/ImageViewLayout.h"

#include "imaging/Rounding.h"
#include "imaging/cDIB.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace imaging {

using platform::gdi::RECT;

namespace {

int32_t Clamp32(double v) {
    // The negated comparison also catches NaN, which would otherwise reach the cast, where it is
    // undefined behaviour.
    if (!(v > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (v >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// One direction of the zoom layout: the box length and the scroll range.
struct Span {
    int32_t box;
    int32_t range;
};

// A control of 800 over 2000 magnified pixels gives a box of 800 and a range of 1200; a picture
// that fits gets its own length and range 0.
Span ZoomSpan(int32_t control, int64_t magnified) {
    if (control >= magnified) return {static_cast<int32_t>(magnified), 0};
    return {control, static_cast<int32_t>(magnified - control)};
}

// The scroll position kept at the same share of a new range; a range that
// was 0 starts in the middle.
int32_t KeepShare(int32_t range, float previous, float previousRange) {
    // Position 300 in a range of 1200 becomes 150 when the range shrinks to 600.
    if (previousRange != 0) return RoundToInt32(static_cast<double>(range) * previous / previousRange);
    return RoundToInt32(range / 2.0);
}

}  // namespace

int32_t ImageViewLayout::ViewZoom(int32_t pictureWidth, int32_t pictureHeight) const {
    // The 1 in the list keeps an empty picture from causing a division by zero. The clamp below
    // needs zoom_ to be at least 1.
    const int64_t side = std::max<int64_t>({pictureWidth, pictureHeight, 1});
    return static_cast<int32_t>(std::clamp<int64_t>(kMaxExtent / side, 1, zoom_));
}

bool ImageViewLayout::Layout(int32_t controlWidth, int32_t controlHeight, const cDIB& dib) {
    if (!dib.hDIB()) {
        Box = ViewBox{};
        return false;
    }
    const int32_t w = dib.Width();
    const int32_t h = dib.Height();
    // VisibleRect has no picture to ask, so the reduced zoom is remembered here; INT32_MAX means
    // zoom_ applies unchanged.
    zoomCap_ = ViewZoom(w, h) < zoom_ ? ViewZoom(w, h) : INT32_MAX;
    if (FitMode) {
        int32_t x = 0, y = 0, bw = 0, bh = 0;
        dib.GetBestFitInfo(controlWidth, controlHeight, x, y, bw, bh, false);
        Box = {x, y, bw, bh};
        // The longer box side gives the scale, as rounding to whole pixels distorts it least.
        Frame.SetScaleFactor(bh < bw ? static_cast<float>(static_cast<double>(bw) / w)
                                     : static_cast<float>(static_cast<double>(bh) / h));
    } else {
        const int32_t zoom = ViewZoom(w, h);
        const Span sx = ZoomSpan(controlWidth, int64_t{w} * zoom);
        const Span sy = ZoomSpan(controlHeight, int64_t{h} * zoom);
        ScrollMaxX = sx.range;
        ScrollMaxY = sy.range;
        Box = {Clamp32((int64_t{controlWidth} - sx.box) / 2), Clamp32((int64_t{controlHeight} - sy.box) / 2), sx.box,
               sy.box};
        Frame.SetScaleFactor(static_cast<float>(zoom));
    }
    // The Prev values still describe the last layout here and may be overwritten only afterwards.
    // Fit mode leaves the scroll ranges as they were.
    ScrollX = KeepShare(ScrollMaxX, PrevScrollX, PrevMaxX);
    ScrollY = KeepShare(ScrollMaxY, PrevScrollY, PrevMaxY);
    PrevScrollX = static_cast<float>(ScrollX);
    PrevScrollY = static_cast<float>(ScrollY);
    PrevMaxX = static_cast<float>(ScrollMaxX);
    PrevMaxY = static_cast<float>(ScrollMaxY);
    return true;
}

StretchBlock ImageViewLayout::PaintBlock(const cDIB& dib) const {
    if (!dib.hDIB()) return {};
    const int32_t zoom = ViewZoom(dib.Width(), dib.Height());
    StretchBlock b;
    // Whole magnified pixels, the first one partly scrolled off, and two
    // more than fit in the box; only this block of the picture is read.
    auto direction = [&](int32_t box, int32_t picture, int32_t scroll, int32_t range, int32_t& target,
                         int32_t& targetLength, int32_t& source, int32_t& sourceLength) {
        if (FitMode || range == 0) {
            target = 0;
            targetLength = box;
            source = 0;
            sourceLength = picture;
            return;
        }
        source = scroll / zoom;
        // With zoom 8, scroll 7 and box 15, source is 0, target -7 and the length 3: 24 pixels
        // from -7 reach 17 and cover the box, where two source pixels would stop at 9.
        sourceLength = box / zoom + 2;
        target = -(scroll % zoom);
        targetLength = Clamp32(int64_t{zoom} * sourceLength);
    };
    direction(Box.width, dib.Width(), ScrollX, ScrollMaxX, b.x, b.w, b.xSrc, b.wSrc);
    direction(Box.height, dib.Height(), ScrollY, ScrollMaxY, b.y, b.h, b.ySrc, b.hSrc);
    return b;
}

int32_t ImageViewLayout::ToImageX(double x) const {
    const double s = FitMode ? 0 : ScrollX;
    // Floor, not truncation, keeps positions before the picture outside it: x = -1 at scale 4
    // without scroll gives -1 instead of 0.
    return Clamp32(std::floor((x + s) / Frame.ScaleFactor()));
}

int32_t ImageViewLayout::ToImageY(double y) const {
    const double t = FitMode ? 0 : ScrollY;
    return Clamp32(std::floor((y + t) / Frame.ScaleFactor()));
}

RECT ImageViewLayout::FrameToView(const RECT& r) const {
    return platform::gdi::OffsetRect(r, FrameOffsetX(), FrameOffsetY());
}

void ImageViewLayout::SetScrollInfo(int32_t hPos, int32_t vPos) {
    // The inner max keeps the clamp's upper bound from falling below its lower one.
    ScrollX = std::clamp(hPos, 0, std::max(ScrollMaxX, 0));
    ScrollY = std::clamp(vPos, 0, std::max(ScrollMaxY, 0));
    PrevScrollX = static_cast<float>(ScrollX);
    PrevScrollY = static_cast<float>(ScrollY);
}

RECT ImageViewLayout::VisibleRect() const {
    const int32_t zoom = std::min(zoom_, zoomCap_);
    // With zoom 4, scroll 10 and box 100 the rectangle runs from 2 to 27.
    const int32_t x1 = ScrollX / zoom;
    const int32_t y1 = ScrollY / zoom;
    return {x1, y1, Clamp32(int64_t{x1} + Box.width / zoom), Clamp32(int64_t{y1} + Box.height / zoom)};
}

void ImageViewLayout::Press(bool leftButton, double x, double y) {
    Dragging = leftButton;
    // Clamping first means RoundToInt32 is not handed a position beyond the 32-bit range.
    LastMouseX = RoundToInt32(std::clamp<double>(x, INT32_MIN, INT32_MAX));
    LastMouseY = RoundToInt32(std::clamp<double>(y, INT32_MIN, INT32_MAX));
}

bool ImageViewLayout::DragScroll(double x, double y) {
    const int32_t mx = RoundToInt32(std::clamp<double>(x, INT32_MIN, INT32_MAX));
    const int32_t my = RoundToInt32(std::clamp<double>(y, INT32_MIN, INT32_MAX));
    // The picture follows the pointer: moving from 100 to 90 raises a scroll of 50 to 60.
    ScrollX = Clamp32(std::clamp<int64_t>(int64_t{LastMouseX} - mx + ScrollX, 0, std::max(ScrollMaxX, 0)));
    ScrollY = Clamp32(std::clamp<int64_t>(int64_t{LastMouseY} - my + ScrollY, 0, std::max(ScrollMaxY, 0)));
    LastMouseX = mx;
    LastMouseY = my;
    // This must be compared before the Prev values are updated, or no movement would ever be
    // reported.
    const bool moved = static_cast<float>(ScrollX) != PrevScrollX || static_cast<float>(ScrollY) != PrevScrollY;
    PrevScrollX = static_cast<float>(ScrollX);
    PrevScrollY = static_cast<float>(ScrollY);
    return moved;
}

void ImageViewLayout::DragFrame(double x, double y) {
    // Unlike DragScroll, this leaves LastMouseX and LastMouseY alone, so the corner set by Press
    // stays fixed throughout the drag.
    Frame.SetFrameRect(ToImageX(LastMouseX), ToImageY(LastMouseY), ToImageX(x), ToImageY(y));
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Back at the anchor the frame is empty, and so is the band.
    BandRect = Frame.GetFrameRect(x1, y1, x2, y2, true) ? FrameToView({x1, y1, x2, y2}) : RECT{-1, -1, -1, -1};
}

bool ImageViewLayout::Release() {
    BandRect = {-1, -1, -1, -1};
    // Read before Dragging is cleared, since the answer depends on it.
    const bool cropDrag = Dragging && WorkMode == kCropSelect;
    Dragging = false;
    return cropDrag;
}

}  // namespace imaging
