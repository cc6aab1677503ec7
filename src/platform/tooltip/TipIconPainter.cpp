/*
 * Draws the title icons as vector shapes, measured in twentieths of the box's width so that they
 * scale with it. PaintTipIcon picks the painter for the icon number and shields the caller's
 * painter state from it.
 */
#include "platform/tooltip/TipIconPainter.h"

#include "platform/tooltip/BalloonTipWindow.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {

void PaintInformation(QPainter& painter, const QRectF& box) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2F, 0x7B, 0xD8));
    painter.drawEllipse(box);
    // In a box 20 wide u is 1 pixel, in one 40 wide it is 2.
    const double u = box.width() / 20.0;
    painter.setBrush(Qt::white);
    // The dot spans 3.9u to 7.1u from the top, which leaves a gap before the bar starting at 8.5u.
    painter.drawEllipse(QPointF(box.center().x(), box.top() + 5.5 * u), 1.6 * u, 1.6 * u);
    painter.drawRoundedRect(QRectF(box.center().x() - 1.5 * u, box.top() + 8.5 * u, 3 * u, 7.5 * u), u, u);
}

void PaintWarning(QPainter& painter, const QRectF& box) {
    const double u = box.width() / 20.0;
    QPainterPath triangle;
    triangle.moveTo(box.center().x(), box.top() + 1 * u);
    triangle.lineTo(box.right() - 0.5 * u, box.bottom() - 1.5 * u);
    triangle.lineTo(box.left() + 0.5 * u, box.bottom() - 1.5 * u);
    triangle.closeSubpath();
    // Half of the 2u pen falls outside the path and rounds the corners: the base at 18.5u is
    // painted down to 19.5u in a square box.
    painter.setPen(QPen(QColor(0xE8, 0x9A, 0x06), 2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xF5, 0xB0, 0x1C));
    painter.drawPath(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x33, 0x2A, 0x10));
    painter.drawRoundedRect(QRectF(box.center().x() - 1.3 * u, box.top() + 6.5 * u, 2.6 * u, 6.5 * u), u, u);
    painter.drawEllipse(QPointF(box.center().x(), box.top() + 15.2 * u), 1.4 * u, 1.4 * u);
}

void PaintError(QPainter& painter, const QRectF& box) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD9, 0x34, 0x2B));
    painter.drawEllipse(box);
    const double u = box.width() / 20.0;
    const QPointF c = box.center();
    painter.setPen(QPen(Qt::white, 2.4 * u, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(-4 * u, -4 * u), c + QPointF(4 * u, 4 * u));
    painter.drawLine(c + QPointF(4 * u, -4 * u), c + QPointF(-4 * u, 4 * u));
}

}  // namespace

void PaintTipIcon(QPainter& painter, const QRectF& box, int icon) {
    // The painters change pen, brush and render hint; the caller goes on drawing with its own.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case kTipIconInfo: PaintInformation(painter, box); break;
    case kTipIconWarning: PaintWarning(painter, box); break;
    case kTipIconError: PaintError(painter, box); break;
    // An unknown number draws nothing, though BalloonTipWindow still keeps room for it.
    default: break;
    }
    painter.restore();
}

}  // namespace platform
