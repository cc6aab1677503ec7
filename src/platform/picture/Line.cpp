/*
 * Keeps a line's two ends in twips of its parent, shapes the widget to the pixel box around them,
 * and paints by converting the same ends again and taking off the widget's own position.
 */
#include "platform/picture/Line.h"

#include "platform/drawing/Colors.h"
#include "platform/geometry/Units.h"

#include <QPainter>
#include <algorithm>

namespace platform {

using units::TwipsToPixels;

Line::Line(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Line::SetEnds(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // The box holds both end pixels.
    const QPoint a(TwipsToPixels(x1), TwipsToPixels(y1)), b(TwipsToPixels(x2), TwipsToPixels(y2));
    setGeometry(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                      QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
    // A line moved to the other diagonal of the same box leaves the geometry unchanged, so the
    // repaint is asked for here.
    update();
}

void Line::SetBorderColor(int32_t colour) {
    borderColor_ = colour;
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(ToQColor(borderColor_), 1));
    const QPoint origin = pos();
    painter.drawLine(QPoint(TwipsToPixels(x1_), TwipsToPixels(y1_)) - origin,
                     QPoint(TwipsToPixels(x2_), TwipsToPixels(y2_)) - origin);
}

}  // namespace platform
