#pragma once
#include <QRectF>

class QPainter;

namespace platform {

// Draws the title icon of a tip (TipIcon) into `box`; nothing for none.
void PaintTipIcon(QPainter& painter, const QRectF& box, int icon);

}  // namespace platform
