#pragma once
#include <QRect>
#include <QRegion>

class QWidget;

// Window shapes: the part of a window that is drawn and takes the pointer.
// A window keeps the shape it was given when it is resized later; give it
// a new one after a resize if it should follow.
namespace platform {

// A rectangle from (0, 0) to (width, height) whose corners are quarter
// ellipses of ellipseWidth x ellipseHeight (clamped to the rectangle).
QRegion RoundRectRegion(int width, int height, int ellipseWidth, int ellipseHeight);

// The frame of a window: `outer` without `client`. Empty for a window
// whose client area is all of it.
QRegion FrameOnlyRegion(const QRect& outer, const QRect& client);

// Makes `region` (widget co-ordinates) the window's shape; outside it the
// window shows what lies behind and lets the pointer through. An empty
// region leaves nothing of the window, unlike QWidget::setMask, where an
// empty region means "no shape".
void SetWindowRegion(QWidget& window, const QRegion& region);

// Rounds the corners of the window at its present size.
void MakeWindowRounded(QWidget& window, int ellipseWidth, int ellipseHeight);

// Cuts the client area out of the window's shape: only its drawn frame
// stays (the contents margins of a frame widget, the decoration the window
// manager draws round a top-level window). A borderless window is left
// with nothing visible or clickable.
void MakeClientSeeThrough(QWidget& window);

}  // namespace platform
