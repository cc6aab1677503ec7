#pragma once
#include <QPixmap>
#include <QRect>

class QPainter;

namespace platform {

// Draws `picture` centred in `area`, shrunk to fit (keeping its shape)
// when it is larger, never enlarged.
void DrawPictureCentred(QPainter& painter, const QRect& area, const QPixmap& picture);

// Draws `picture` stretched over the whole of `area`.
void DrawPictureStretched(QPainter& painter, const QRect& area, const QPixmap& picture);

// A faded grey copy of `picture`: the look of a control that is switched
// off and has no picture of its own for that.
QPixmap GreyedPicture(const QPixmap& picture);

}  // namespace platform
