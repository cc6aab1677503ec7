#pragma once
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>

class QPainter;

namespace lumivex {

// Whether the picture's pixels are 32-bit words the view draws from as
// they are (RGB32, ARGB32, premultiplied ARGB32).
bool ThirtyTwoBit(const QImage& image);

// Raster operations of PaintPicture: how the drawn picture combines with
// what the view shows.
enum RasterOp : int {
    vbSrcCopy = 0xCC0020,
    vbSrcPaint = 0xEE0086,
    vbSrcAnd = 0x8800C6,
    vbSrcInvert = 0x660046,
    vbSrcErase = 0x440328,
    vbNotSrcCopy = 0x330008,
    vbNotSrcErase = 0x1100A6,
    vbMergePaint = 0xBB0226,
    vbDstInvert = 0x550009,
    vbBlackness = 0x000042,
    vbWhiteness = 0xFF0062,
};

// The drawing surface of the view, without its widget: a background
// picture, the persistent image (the back colour, the picture at the top
// left and whatever was drawn while persistent drawing was on) and the
// screen layer that drawing with persistent drawing off goes to. The screen
// shows the screen layer while one was drawn, the persistent image otherwise.
//
// The persistent image is held as pixels only once something needs them.
// Until then it is described: the back colour, the picture, and at most one
// opaque picture stretched over the top left (the zoom). A zoomed view many
// times the screen's size then costs what the screen shows of it.
class ViewSurface {
public:
    // Layers larger than this many pixels are refused (a size that the view
    // cannot take), so that a high zoom of a large page does not exhaust memory.
    static constexpr qint64 kMaxPixels = qint64(1) << 27;
    // The longest side of a stretched picture that is never held as pixels.
    static constexpr int kMaxSide = (1 << 24) - 1;

    QSize Size() const { return size_; }
    // A new size: what was drawn stays at the top left, new area shows the
    // back colour and the picture. False (nothing changes) when a layer of
    // that size cannot be had.
    bool Resize(QSize size);

    void SetBackColour(const QColor& colour) { back_ = colour; }

    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool on) { autoRedraw_ = on; }

    // The background picture (null: none); setting it clears every drawing.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);

    // With persistent drawing on: the persistent image becomes the back
    // colour and the picture again. Off: what was drawn on the screen layer goes.
    void Cls();

    // Draws picture (or its part x2, y2, width2 x height2) at x1, y1 with the
    // size width1 x height1, combined by the raster operation; sizes default
    // to the part's own, the part to the whole picture; a negative size
    // mirrors. Shrinking averages, enlarging repeats pixels. False (nothing
    // drawn) for a null picture, an empty part or an unknown operation.
    bool PaintPicture(const QImage& picture, double x1, double y1, std::optional<double> width1 = {},
                      std::optional<double> height1 = {}, std::optional<double> x2 = {},
                      std::optional<double> y2 = {}, std::optional<double> width2 = {},
                      std::optional<double> height2 = {}, int opcode = vbSrcCopy);

    // The zoom: a new size with the picture stretched over all of it, as
    // Resize(size) and then PaintPicture(picture, 0, 0, width, height) would
    // leave it. An opaque picture that is enlarged is kept as it is and drawn
    // where it is shown, enlarging by repeating pixels; one that is shrunk
    // is shrunk once and kept so. False (nothing changes) for a size the
    // surface cannot take.
    bool ShowStretched(const QImage& picture, QSize size);

    // The persistent image as a drawing target; null while the size is
    // empty or too large to be held as pixels.
    QPaintDevice* Device() { return materialise() ? &image_ : nullptr; }
    // The persistent image and what the screen shows (null as Device).
    const QImage& Image() const;
    const QImage& Screen() const { return screenOwn_ ? screen_ : Image(); }
    // Paints what the screen shows of `area` (the back colour beyond the
    // size), drawing only that area.
    void Render(QPainter& painter, const QRect& area) const;

private:
    QImage blank(QSize size) const;
    QImage* target();
    // Turns the described image into pixels; false when it cannot be held.
    bool materialise() const;
    bool opaque(const QImage& picture) const;
    // The persistent image as the back colour and the picture alone.
    void describeBlank();

    QSize size_;
    QImage picture_;
    // Pixels of the persistent image; null while it is only described
    // (described_) or the size is empty.
    mutable QImage image_;
    mutable bool described_ = true;
    // The picture stretched over (0, 0, stretchSize_) of the described
    // image (a shrunk picture already at that size); null: none.
    mutable QImage stretched_;
    QSize stretchSize_;
    QRect stretchClip_;  // what is left of the stretch after resizes
    QImage screen_;
    bool screenOwn_ = false;
    bool autoRedraw_ = true;
    QColor back_ = Qt::white;
    // Whether the picture last asked about (by its cache key) is opaque.
    mutable qint64 opaqueKey_ = 0;
    mutable bool opaque_ = false;
};

}  // namespace lumivex
