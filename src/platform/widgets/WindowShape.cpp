#include "platform/widgets/WindowShape.h"

#include <QWidget>
#include <algorithm>

namespace platform {

QRegion RoundRectRegion(int width, int height, int ellipseWidth, int ellipseHeight) {
    if (width <= 0 || height <= 0) return {};
    const int ew = std::clamp(ellipseWidth, 0, width);
    const int eh = std::clamp(ellipseHeight, 0, height);
    if (ew == 0 || eh == 0) return QRegion(0, 0, width, height);
    // The two bands between the corners, then a quarter ellipse in each corner.
    QRegion region = QRegion(ew / 2, 0, width - ew / 2 * 2, height) + QRegion(0, eh / 2, width, height - eh / 2 * 2);
    const int right = width - ew;
    const int bottom = height - eh;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        region += QRegion(QRect(corner, QSize(ew, eh)), QRegion::Ellipse);
    return region;
}

QRegion FrameOnlyRegion(const QRect& outer, const QRect& client) {
    return QRegion(outer).subtracted(QRegion(client));
}

void SetWindowRegion(QWidget& window, const QRegion& region) {
    // A one-pixel shape outside the window keeps a shape in force that
    // covers nothing of it.
    window.setMask(region.isEmpty() ? QRegion(-2, -2, 1, 1) : region);
}

void MakeWindowRounded(QWidget& window, int ellipseWidth, int ellipseHeight) {
    SetWindowRegion(window, RoundRectRegion(window.width(), window.height(), ellipseWidth, ellipseHeight));
}

void MakeClientSeeThrough(QWidget& window) {
    // The window manager's decoration lies outside the widget and keeps
    // its own shape; inside the widget only the frame drawn by the widget
    // itself (its contents margins) stays.
    SetWindowRegion(window, FrameOnlyRegion(window.rect(), window.contentsRect()));
}

}  // namespace platform
