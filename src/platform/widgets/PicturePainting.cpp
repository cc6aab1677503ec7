/*
 * Draws pictures for the widgets and makes altered copies of them. The drawing functions put the
 * painter's settings back afterwards and draw nothing for a null picture or an empty area. The
 * copying functions work on the pixels of a 32-bit image and return a pixmap with the source's
 * device pixel ratio, or a null one for a null picture.
 */
#include "platform/widgets/PicturePainting.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <vector>

namespace platform {

void DrawPictureCentred(QPainter& painter, const QRect& area, const QPixmap& picture) {
    if (picture.isNull() || area.isEmpty()) return;
    const QSizeF natural = picture.deviceIndependentSize();
    QSizeF size = natural;
    // A 100 x 50 picture in a 32 x 32 area becomes 32 x 16 and starts 8 down; one that fits keeps
    // its size.
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(QSizeF(area.size()), Qt::KeepAspectRatio);
    const QRectF target(area.x() + (area.width() - size.width()) / 2.0,
                        area.y() + (area.height() - size.height()) / 2.0, size.width(), size.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, size != natural);
    // The target is in logical units and the source rectangle in the pixmap's own pixels; the two
    // differ when the device pixel ratio is not 1.
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
    painter.restore();
}

void DrawPictureStretched(QPainter& painter, const QRect& area, const QPixmap& picture) {
    if (picture.isNull() || area.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(area), picture, QRectF(picture.rect()));
    painter.restore();
}

QPixmap GreyedPicture(const QPixmap& picture) {
    if (picture.isNull()) return {};
    QImage grey = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Lighten towards mid grey and halve the opacity: clearly off,
            // still recognisable.
            const int g = 96 + qGray(line[x]) / 2;
            // Black becomes 96 and white 96 + 127 = 223, while a solid pixel's alpha drops from
            // 255 to 127.
            line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
        }
    }
    QPixmap result = QPixmap::fromImage(grey);
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

QPixmap WithoutBackdrop(const QPixmap& picture, const QColor& backdrop, int tolerance) {
    if (picture.isNull()) return {};
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    const auto isBackdrop = [&](int x, int y) {
        const QRgb c = image.pixel(x, y);
        // Clear pixels never count as backdrop. A taken pixel is made clear at once, so it is
        // queued once at most and the flood ends even when the backdrop is black.
        return qAlpha(c) != 0 && std::abs(qRed(c) - backdrop.red()) <= tolerance &&
               std::abs(qGreen(c) - backdrop.green()) <= tolerance && std::abs(qBlue(c) - backdrop.blue()) <= tolerance;
    };
    // Flood from every edge pixel of the backdrop's colour.
    std::vector<QPoint> pending;
    const auto take = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || !isBackdrop(x, y)) return;
        image.setPixel(x, y, qRgba(0, 0, 0, 0));
        pending.emplace_back(x, y);
    };
    for (int x = 0; x < w; ++x) take(x, 0), take(x, h - 1);
    for (int y = 0; y < h; ++y) take(0, y), take(w - 1, y);
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        // Only the four side neighbours are tried, so even a diagonal line of other colours holds
        // the flood back.
        take(p.x() + 1, p.y());
        take(p.x() - 1, p.y());
        take(p.x(), p.y() + 1);
        take(p.x(), p.y() - 1);
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

}  // namespace platform
