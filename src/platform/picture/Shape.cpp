#include "platform/picture/Shape.h"

#include "platform/drawing/Colors.h"

#include <QPainter>

namespace platform {

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(BorderColor));
    pen.setWidth(BorderWidth);
    pen.setStyle(BorderStyle == vbBSDot ? Qt::DotLine : BorderStyle == vbBSDash ? Qt::DashLine : Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path: inset by half its width so the whole
    // border lies inside the control.
    const double inset = BorderWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

}  // namespace platform
