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

// A copy of `picture` whose backdrop is see-through: the pixels of about
// `backdrop`'s colour (within `tolerance` per channel, for JPEG noise)
// that reach the picture's edge through each other. A backdrop colour
// inside the picture, walled in by other colours, stays.
QPixmap WithoutBackdrop(const QPixmap& picture, const QColor& backdrop, int tolerance = 12);

}  // namespace platform
