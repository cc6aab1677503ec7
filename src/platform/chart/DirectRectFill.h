#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <utility>
#include <vector>

namespace platform::chart {

// Opaque rectangles filled without anti-aliasing, written straight into the
// pixels of the image a painter draws on, on exactly the pixels and in
// exactly the colour the painter's own fillRect gives them. A thousand bars
// one pixel wide and a page tall cost the painter a call for every row of
// every bar; here they cost a store a pixel.
//
// Where the painter cannot be followed exactly, Fill calls its fillRect: a
// device other than a 32-bit image, a transform beyond a move, anti-aliasing,
// a blend other than plain painting, a clip that is not one upright
// rectangle, a rectangle over a pixel the edge of the clip or of the image
// cuts, a colour not wholly opaque, or a Qt whose rounding of a rectangle's
// edges is not the one checked on a small image first. The painter's state must stay as it was
// made with for as long as it fills.
//
// Rectangles filled straight wait in a list and go to the pixels tile by tile
// (a few dozen rows of a few dozen pixels, held in the processor's nearest
// cache), each pixel still taking the colour of the last rectangle over it:
// a pixel column at a time, every row of a tall bar would be a trip further
// out. Finish (or the end of the filler) puts them there; nothing else may
// be drawn on the image before.
class DirectRectFill {
public:
    explicit DirectRectFill(QPainter& painter);
    ~DirectRectFill();
    DirectRectFill(const DirectRectFill&) = delete;
    DirectRectFill& operator=(const DirectRectFill&) = delete;

    void Fill(const QRectF& rect, const QColor& color);
    // Puts every rectangle filled so far on the image.
    void Finish();

    // Whether rectangles go straight to the pixels (where they can).
    bool Direct() const { return bits_ != nullptr; }

    // The pixels Fill gives `rect` when the painter draws with no transform:
    // an aliased fill takes each edge to the nearest pixel boundary.
    static QRect PixelRect(const QRectF& rect);

private:
    struct Waiting {
        QRect pixels;
        std::uint32_t pixel;
    };

    std::uint32_t PixelOf(const QColor& color);

    QPainter& painter_;
    QImage::Format format_ = QImage::Format_Invalid;
    std::uint8_t* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    QPointF shift_;  // the painter's move onto the image
    QRect safe_;  // the pixels wholly inside the clip and the image
    std::vector<std::pair<QRgba64, std::uint32_t>> pixels_;  // colours as the painter writes them
    QImage probe_;  // where the painter shows how it writes a colour
    std::vector<Waiting> waiting_;  // in the order filled
};

}  // namespace platform::chart
