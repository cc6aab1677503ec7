#pragma once
#include <QCursor>
#include <QPixmap>

namespace lumivex {

// The pictures the control carries with it, drawn rather than read so that
// the library is one file.

// Four-way move arrows, hot spot (8, 7): the larger one shows over the view
// while pan mode is on, the smaller one while a pan drag is held.
QCursor PanCursor();
QCursor PanDragCursor();

// The hover bar's two 16 x 16 images: a magnifier with a plus (zoom in) and
// one with a minus (zoom out).
QPixmap ZoomInImage();
QPixmap ZoomOutImage();

}  // namespace lumivex
