/*
 * Paints a picture option button wholly in code, in place of the base class's own painting: a
 * rounded tile whose fill and frame follow Value(), then a miniature chart chosen by the button's
 * picture. The paint handler sets the outline pen and the drawing area; the helpers set their own
 * brushes and place their shapes as shares of that area. Solid bars, steps and areas share one
 * routine for depth, while lines build their own ribbon.
 */
#include "graph/GraphTypeButton.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace graph {

namespace {

const QColor kSeries[] = {QColor(0x2F, 0x6F, 0xB5), QColor(0xE0, 0x8A, 0x2E), QColor(0x4C, 0xA6, 0x5A)};

// A solid with a front face and its depth: the top and right sides drawn
// lighter and darker, so flat shapes read as three-dimensional.
void drawDepth(QPainter& p, const QPolygonF& front, const QColor& color, double depth) {
    const QPointF shift(depth, -depth);
    for (int i = 0; i < front.size(); ++i) {
        const QPointF a = front[i];
        // The last corner joins back to the first, so the outline is closed.
        const QPointF b = front[(i + 1) % front.size()];
        QPolygonF side;
        side << a << b << b + shift << a + shift;
        // An edge running to the right counts as a top and is lightened. A rectangle's corners go
        // clockwise from the top left, so only its top edge does; callers must keep that
        // direction.
        p.setBrush(b.x() > a.x() ? color.lighter(130) : color.darker(130));
        p.drawPolygon(side);
    }
    p.setBrush(color);
    p.drawPolygon(front);
}

void drawBars(QPainter& p, const QRectF& area, bool depth) {
    const double heights[] = {0.55, 0.85, 0.4, 0.7};
    // Four bars set 1.3 widths apart, the first at 0.4, end at 5.3 of the 5.5 widths.
    const double w = area.width() / 5.5;
    for (int i = 0; i < 4; ++i) {
        const QRectF bar(area.left() + w * 0.4 + i * w * 1.3, area.bottom() - area.height() * heights[i], w,
                         area.height() * heights[i]);
        if (depth) {
            drawDepth(p, QPolygonF(bar), kSeries[i % 2], w * 0.45);
        } else {
            p.setBrush(kSeries[i % 2]);
            p.drawRect(bar);
        }
    }
}

// Values are shares of the height, measured from the bottom. At least two are needed, as the
// spacing divides by count - 1; five stand at 0, 1/4, 1/2, 3/4 and 1 of the width.
QPolygonF series(const QRectF& area, const double* values, int count) {
    QPolygonF points;
    for (int i = 0; i < count; ++i)
        points << QPointF(area.left() + area.width() * i / (count - 1), area.bottom() - area.height() * values[i]);
    return points;
}

void drawLines(QPainter& p, const QRectF& area, bool depth) {
    const double a[] = {0.2, 0.6, 0.35, 0.8, 0.55};
    const double b[] = {0.45, 0.3, 0.65, 0.4, 0.9};
    const double* data[] = {a, b};
    for (int s = 0; s < 2; ++s) {
        const QPolygonF line = series(area, data[s], 5);
        if (depth) {
            // A ribbon: the line and its copy set back, joined.
            const QPointF shift(5, -5);
            for (int i = 0; i + 1 < line.size(); ++i) {
                QPolygonF band;
                band << line[i] << line[i + 1] << line[i + 1] + shift << line[i] + shift;
                p.setBrush(kSeries[s].lighter(115));
                p.drawPolygon(band);
            }
        } else {
            p.setPen(QPen(kSeries[s], 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(line);
            p.setPen(Qt::NoPen);
        }
    }
}

void drawSteps(QPainter& p, const QRectF& area) {
    const double heights[] = {0.3, 0.55, 0.45, 0.8};
    // Four touching steps and 0.4 of a width of depth take 4.4 of the 4.6 widths.
    const double w = area.width() / 4.6;
    for (int i = 0; i < 4; ++i) {
        const QRectF step(area.left() + i * w, area.bottom() - area.height() * heights[i], w, area.height() * heights[i]);
        drawDepth(p, QPolygonF(step), kSeries[0], w * 0.4);
    }
}

void drawArea(QPainter& p, const QRectF& area, bool depth) {
    const double a[] = {0.3, 0.7, 0.5, 0.9, 0.6};
    QPolygonF shape = series(area, a, 5);
    // The curve ends at the right, so the bottom right corner comes first; the other way round the
    // outline would cross itself.
    shape << area.bottomRight() << area.bottomLeft();
    if (depth) {
        drawDepth(p, shape, kSeries[0], 6);
    } else {
        p.setBrush(kSeries[0]);
        p.drawPolygon(shape);
    }
}

void drawPie(QPainter& p, const QRectF& area) {
    const double side = std::min(area.width(), area.height());
    const QRectF disc(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    const int spans[] = {140, 120, 100};
    // Qt counts these angles in sixteenths of a degree, anticlockwise from three o'clock, so 90
    // starts at the top. The spans add up to 360 and close the disc.
    int start = 90;
    for (int i = 0; i < 3; ++i) {
        p.setBrush(kSeries[i]);
        p.drawPie(disc, start * 16, spans[i] * 16);
        start += spans[i];
    }
}

}  // namespace

GraphTypeButton::GraphTypeButton(GraphPicture picture, QWidget* parent)
    : platform::VbOptionButton(QString(), parent), picture_(picture) {
    setCursor(Qt::PointingHandCursor);
}

void GraphTypeButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Two pixels in, since the chosen frame's pen of 3 reaches 1.5 beyond the path.
    const QRectF tile = QRectF(rect()).adjusted(2, 2, -2, -2);
    QPainterPath face;
    face.addRoundedRect(tile, 6, 6);
    p.fillPath(face, Value() ? QColor(0xFF, 0xF4, 0xD6) : QColor(Qt::white));
    p.setPen(QPen(Value() ? QColor(0xF0, 0xA8, 0x30) : QColor(0x99, 0x99, 0x99), Value() ? 3 : 1));
    p.drawPath(face);

    const QRectF area = tile.adjusted(tile.width() * 0.16, tile.height() * 0.2, -tile.width() * 0.16,
                                      -tile.height() * 0.14);
    if (picture_ != GraphPicture::Pie2D) {
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
        p.drawLine(area.bottomLeft(), area.bottomRight());
        p.drawLine(area.bottomLeft(), area.topLeft());
    }
    // A thin outline for the shapes below; the flat line drawing replaces it with its own pens.
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.6));
    switch (picture_) {
    case GraphPicture::Bar2D: drawBars(p, area, false); break;
    case GraphPicture::Bar3D: drawBars(p, area, true); break;
    case GraphPicture::Line2D: drawLines(p, area, false); break;
    case GraphPicture::Line3D: drawLines(p, area, true); break;
    case GraphPicture::Pie2D: drawPie(p, area); break;
    case GraphPicture::Area2D: drawArea(p, area, false); break;
    case GraphPicture::Area3D: drawArea(p, area, true); break;
    case GraphPicture::Steps3D: drawSteps(p, area); break;
    }
}

}  // namespace graph
