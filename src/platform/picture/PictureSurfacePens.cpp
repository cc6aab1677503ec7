// The pen drawings of a picture surface: lines, boxes, ellipses, points and
// the flood fill, in the pen width and draw mode.
#include "platform/drawing/Colors.h"
#include "platform/drawing/FloodFill.h"
#include "platform/picture/PictureSurface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Numbers tested against DrawMode; a mode that is neither 7 nor 6 copies the colour.
constexpr int kCopyPen = 13;
constexpr int kXorPen = 7;
constexpr int kInvert = 6;

// One pixel under the pen: copy, XOR the pen colour in, or invert.
QRgb penned(QRgb old, QRgb colour, int mode) {
    switch (mode) {
    // XOR of two opaque pixels clears the alpha byte, so it is set again: 0xFF00FF00 with
    // 0xFFFF0000 gives 0x00FFFF00, stored as 0xFFFFFF00. Drawing the same figure twice restores
    // the picture.
    case kXorPen: return (old ^ colour) | 0xFF000000u;
    // The pen colour plays no part here, and the alpha byte stays as it was.
    case kInvert: return old ^ 0x00FFFFFFu;
    default: return colour;
    }
}

// QRect takes both corners as inside the box, so two equal points give a box of one pixel, not an
// empty one. Corners (5,2) and (1,8) give left 1, top 2, width 5, height 7.
QRect cornersBox(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

}  // namespace

// Keeps the fraction of a pixel. Where FromPixels(1.0) is 15, a value of 30 becomes 2.0.
double PictureSurface::toPixelsExact(double value) const {
    return scaleMode_ == vbPixels ? value : value / FromPixels(1.0);
}

// The mask's top left pixel stands for the area's, so the mask must be at least as large as the
// area; any mark other than zero counts in full.
void PictureSurface::applyPen(const QImage& mask, QRect area, int32_t colourValue) {
    QImage& image = target();
    const QRect clipped = area & image.rect();
    if (clipped.isEmpty()) return;
    const QRgb colour = ToQColor(colourValue).rgb();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        // Offset from the unclipped area: with its top at -3, picture row 0 reads mask row 3.
        const uchar* marks = mask.constScanLine(y - area.top());
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (marks[x - area.left()]) row[x] = penned(row[x], colour, DrawMode);
    }
    changed(clipped);
}

// `draw` works in surface coordinates, and `bounds` must hold the whole figure with its pen, as
// whatever falls outside the mask is lost.
void PictureSurface::strokeMask(QRect bounds, const std::function<void(QPainter&)>& draw, int32_t colour) {
    if (image_.isNull() || bounds.isEmpty()) return;
    // The figure is drawn once into a mask first, so a pixel that two parts
    // of a wide pen cover still changes only once.
    QImage mask(bounds.size(), QImage::Format_Grayscale8);
    // A new QImage holds arbitrary bytes until it is filled.
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(-bounds.topLeft());
    painter.setBrush(Qt::NoBrush);
    QPen pen(Qt::white);
    // Width 0 is Qt's cosmetic pen, one pixel wide.
    pen.setWidth(DrawWidth > 1 ? DrawWidth : 0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    draw(painter);
    painter.end();
    applyPen(mask, bounds, colour);
}

void PictureSurface::Line(double x1, double y1, double x2, double y2, std::optional<int32_t> colour) {
    const QPoint a(ToPixels(x1), ToPixels(y1)), b(ToPixels(x2), ToPixels(y2));
    // More than the half width the pen needs on each side: a width of 5 gives 6.
    const int reach = std::max(DrawWidth, 1) + 1;
    strokeMask(cornersBox(a, b).adjusted(-reach, -reach, reach, reach), [&](QPainter& painter) {
        if (a != b) {
            painter.drawLine(a, b);
        } else if (DrawWidth <= 1) {
            painter.drawPoint(a);
        } else {
            // A wide pen's dot: the round end of a line of no length.
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            // Centred on the pixel's middle: width 3 at x 10 spans 9.0 to 12.0, which is pixels 9
            // to 11.
            painter.drawEllipse(QPointF(a) + QPointF(0.5, 0.5), DrawWidth / 2.0, DrawWidth / 2.0);
        }
    }, colour.value_or(ForeColor));
}

void PictureSurface::Box(double x1, double y1, double x2, double y2) {
    if (image_.isNull()) return;
    const QRect box = cornersBox(QPoint(ToPixels(x1), ToPixels(y1)), QPoint(ToPixels(x2), ToPixels(y2)));
    if (DrawWidth > 1) {
        // A frame DrawWidth thick centred on the box's edges, each pixel once,
        // row by row: a band redraw on a large page stays cheap.
        QImage& image = target();
        const int half = DrawWidth / 2;
        // An even width puts its extra pixel on the top and left: width 4 reaches 2 before the
        // edge and 1 after it. For width 3 and a box from 10 to 20, outer is 9 to 21 and inner 12
        // to 18.
        const QRect outer = box.adjusted(-half, -half, DrawWidth - 1 - half, DrawWidth - 1 - half);
        const QRect inner = outer.adjusted(DrawWidth, DrawWidth, -DrawWidth, -DrawWidth);
        const QRgb colour = ToQColor(ForeColor).rgb();
        const auto run = [&](int y, int from, int to) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = std::max(from, 0); x <= std::min(to, image.width() - 1); ++x)
                row[x] = penned(row[x], colour, DrawMode);
        };
        for (int y = std::max(outer.top(), 0); y <= std::min(outer.bottom(), image.height() - 1); ++y) {
            // A box too small for a hole has no valid inner, and its rows are then filled from
            // side to side.
            if (inner.isValid() && y >= inner.top() && y <= inner.bottom()) {
                run(y, outer.left(), inner.left() - 1);
                run(y, inner.right() + 1, outer.right());
            } else {
                run(y, outer.left(), outer.right());
            }
        }
        changed(outer & image.rect());
        return;
    }
    QImage& image = target();
    const QRgb colour = ToQColor(ForeColor).rgb();
    int step = 0;
    const auto plot = [&](int x, int y) {
        // The step counts before the picture's bounds are tested, so a box partly outside keeps
        // the same dots in the part that shows.
        const bool dot = DrawStyle != 2 || step++ % 2 == 0;
        if (!dot || !image.rect().contains(x, y)) return;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        row[x] = penned(row[x], colour, DrawMode);
    };
    // Clockwise from the top left corner, each pixel once.
    for (int x = box.left(); x <= box.right(); ++x) plot(x, box.top());
    for (int y = box.top() + 1; y <= box.bottom(); ++y) plot(box.right(), y);
    // In a box one pixel high the bottom edge is the top edge, and a second pass would undo an XOR
    // or an inversion. The width test below does the same for the left edge. A 3 by 3 box plots 3
    // + 2 + 2 + 1 = 8 pixels.
    if (box.height() > 1)
        for (int x = box.right() - 1; x >= box.left(); --x) plot(x, box.bottom());
    if (box.width() > 1)
        for (int y = box.bottom() - 1; y > box.top(); --y) plot(box.left(), y);
    changed(box & image.rect());
}

// Overwrites the pixels whatever the draw mode, with both corners included.
void PictureSurface::FilledBox(double x1, double y1, double x2, double y2, int32_t colour) {
    if (image_.isNull()) return;
    QImage& image = target();
    const QRect box = cornersBox(QPoint(ToPixels(x1), ToPixels(y1)), QPoint(ToPixels(x2), ToPixels(y2))) & image.rect();
    if (box.isEmpty()) return;
    const QRgb fill = ToQColor(colour).rgb() | 0xFF000000u;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row + box.left(), row + box.right() + 1, fill);
    }
    changed(box);
}

void PictureSurface::Circle(double x, double y, double radius, double aspect) {
    const double r = std::abs(toPixelsExact(radius));
    const double a = std::abs(aspect);
    // The radius is the longer half axis: radius 10 gives 5 by 10 at aspect 2, and 10 by 5 at
    // aspect 0.5.
    const double rx = a > 1.0 ? r / a : r;
    const double ry = a > 1.0 ? r : r * a;
    const QPointF centre(toPixelsExact(x), toPixelsExact(y));
    const QRectF oval(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const int reach = std::max(DrawWidth, 1) + 1;
    strokeMask(oval.toAlignedRect().adjusted(-reach, -reach, reach, reach),
               [&](QPainter& painter) { painter.drawEllipse(oval); }, ForeColor);
}

int32_t PictureSurface::Point(double x, double y) const {
    const QPoint at(ToPixels(x), ToPixels(y));
    // A null image has an empty rectangle, so it answers -1 too.
    if (!image_.rect().contains(at)) return -1;
    return FromQColor(QColor(image_.pixel(at)));
}

void PictureSurface::FloodFill(double x, double y, int32_t colour) {
    if (image_.isNull()) return;
    const QRect area = FloodFillSurface(target(), QPoint(ToPixels(x), ToPixels(y)), ToQColor(colour).rgb());
    // An empty area means that no change is announced.
    if (!area.isEmpty()) changed(area);
}

}  // namespace platform
