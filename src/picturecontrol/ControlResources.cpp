/*
 * Draws the control's cursors and zoom images with QPainter at each call, keeping no copy. The two
 * cursors share one arrow outline and differ only in arm and head size, and the two images share
 * one magnifier and differ only in the upright stroke of the plus.
 */
#include "picturecontrol/ControlResources.h"

#include <QPainter>
#include <QPolygonF>

namespace lumivex {

namespace {

constexpr QPoint kHotSpot(8, 7);

// A four-way arrow around the hot spot: arms of the given length, heads of
// the given half width, a shaft one pixel either side of the centre line.
QCursor MoveArrow(double arm, double head) {
    const double s = 1;
    // Corners run clockwise on screen from the upper tip, relative to the centre, with y growing
    // downwards.
    const double pts[][2] = {
        {0, -arm}, {head, -arm + head}, {s, -arm + head}, {s, -s}, {arm - head, -s}, {arm - head, -head},
        {arm, 0}, {arm - head, head}, {arm - head, s}, {s, s}, {s, arm - head}, {head, arm - head},
        {0, arm}, {-head, arm - head}, {-s, arm - head}, {-s, s}, {-arm + head, s}, {-arm + head, head},
        {-arm, 0}, {-arm + head, -head}, {-arm + head, -s}, {-s, -s}, {-s, -arm + head}, {-head, -arm + head},
    };
    QPolygonF arrow;
    // The half pixel puts the centre in the middle of the hot spot's pixel: with arm 7 the tips
    // lie at x 1.5 and 15.5, y 0.5 and 14.5.
    for (const auto& p : pts) arrow << QPointF(kHotSpot.x() + 0.5 + p[0], kHotSpot.y() + 0.5 + p[1]);
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow);
    painter.end();
    return QCursor(picture, kHotSpot.x(), kHotSpot.y());
}

QPixmap Magnifier(bool plus) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(64, 64, 64), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The handle comes first so that the filled lens covers its inner end.
    painter.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    painter.setPen(QPen(QColor(32, 32, 96), 1.2));
    painter.setBrush(QColor(220, 235, 255));
    painter.drawEllipse(QPointF(6.5, 6.5), 5, 5);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    if (plus) painter.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
    return picture;
}

}  // namespace

QCursor PanCursor() { return MoveArrow(7, 3); }
QCursor PanDragCursor() { return MoveArrow(5, 2); }
QPixmap ZoomInImage() { return Magnifier(true); }
QPixmap ZoomOutImage() { return Magnifier(false); }

}  // namespace lumivex
