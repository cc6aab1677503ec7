#pragma once
#include "imaging/cFrame.h"
#include "platform/gdi/Rect.h"

#include <cstdint>

namespace imaging {

class cDIB;

// Where the picture box stands inside the image view, in view pixels.
struct ViewBox {
    int32_t left = -1;
    int32_t top = -1;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const ViewBox&) const = default;
};

// One stretch of the picture onto the picture box: the source rectangle in
// picture pixels onto the target rectangle in box pixels.
struct StretchBlock {
    int32_t x = 0, y = 0, w = 0, h = 0;
    int32_t xSrc = 0, ySrc = 0, wSrc = 0, hSrc = 0;
    bool operator==(const StretchBlock&) const = default;
};

// The arithmetic of the image view (ucCanvas), without the widget: the
// zoom and fit layout of the picture box inside the view, the scroll
// ranges and positions, the conversions between box pixels and picture
// pixels, the block of the picture a repaint draws, and the drags (scroll
// or crop frame).
//
// Scroll positions count view pixels, that is picture pixels times the
// zoom. The magnified picture is reckoned in 64 bits and never taken
// beyond kMaxExtent pixels a side: a larger zoom is held back to the
// largest that keeps it there.
class ImageViewLayout {
public:
    // The largest magnified side (the widget size limit).
    static constexpr int64_t kMaxExtent = 16777215;

    enum WorkModes : int32_t { kScroll = 0, kCropSelect = 1, kPickColour = 2 };

    int32_t Zoom() const { return zoom_; }
    // 0 or less stores 1. No relayout.
    void SetZoom(int32_t factor) { zoom_ = factor > 0 ? factor : 1; }
    // The zoom the layout uses for a picture of that size: Zoom, held so
    // that the larger side times it stays within kMaxExtent.
    int32_t ViewZoom(int32_t pictureWidth, int32_t pictureHeight) const;

    bool FitMode = false;
    int32_t WorkMode = kScroll;

    // Lays the box out in a view of controlWidth x controlHeight for the
    // picture of dib; with no bitmap the box goes to (-1, -1), 0 x 0, and
    // nothing else changes (answering false).
    bool Layout(int32_t controlWidth, int32_t controlHeight, const cDIB& dib);
    // The block the repaint stretches; nothing to draw (all zero) without
    // a bitmap.
    StretchBlock PaintBlock(const cDIB& dib) const;
    // Where the frame is drawn on the box: (0, 0) in fit mode, else minus
    // the scroll position.
    int32_t FrameOffsetX() const { return FitMode ? 0 : -ScrollX; }
    int32_t FrameOffsetY() const { return FitMode ? 0 : -ScrollY; }

    // Box pixels to picture pixels, rounding down.
    int32_t ToImageX(double x) const;
    int32_t ToImageY(double y) const;
    // A scaled frame rectangle to box pixels.
    platform::gdi::RECT FrameToView(const platform::gdi::RECT& r) const;

    // Positions clamped to 0 and their ranges, stored as the position and
    // as the previous position.
    void SetScrollInfo(int32_t hPos, int32_t vPos);
    // The picture pixels the box shows: from the scroll position, as many
    // whole pixels as fit.
    platform::gdi::RECT VisibleRect() const;

    // A press at (x, y) in box pixels starts a drag with the left button.
    void Press(bool leftButton, double x, double y);
    // A scroll drag to (x, y): the picture follows the mouse within the
    // ranges; true when the position moved (the view repaints and raises
    // Scroll).
    bool DragScroll(double x, double y);
    // A crop drag to (x, y): the frame from the press position to here,
    // not yet cut to the bounds, and the band that shows it.
    void DragFrame(double x, double y);
    // The band erased and the drag ended; answers whether the drag was a
    // crop drag (whose frame the view then cuts and paints).
    bool Release();
    // Whether a press on a picture in zoom mode may scroll it.
    bool Scrollable() const { return !FitMode && (ScrollMaxX > 0 || ScrollMaxY > 0); }

    ViewBox Box;
    int32_t ScrollX = 0, ScrollY = 0;
    int32_t ScrollMaxX = 0, ScrollMaxY = 0;
    float PrevScrollX = 0, PrevScrollY = 0, PrevMaxX = 0, PrevMaxY = 0;
    int32_t LastMouseX = 0, LastMouseY = 0;
    bool Dragging = false;
    // The band of a crop drag in box pixels; all -1 when none is shown.
    platform::gdi::RECT BandRect{-1, -1, -1, -1};
    bool HasBand() const { return BandRect.left != -1 || BandRect.right != -1; }
    cFrame Frame;

private:
    int32_t zoom_ = 1;
    int32_t zoomCap_ = INT32_MAX;  // the hold on the zoom for the picture last laid out
};

}  // namespace imaging
