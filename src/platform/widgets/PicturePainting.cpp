#include "platform/widgets/PicturePainting.h"

#include <QImage>
#include <QPainter>

namespace platform {

void DrawPictureCentred(QPainter& painter, const QRect& area, const QPixmap& picture) {
    if (picture.isNull() || area.isEmpty()) return;
    const QSizeF natural = picture.deviceIndependentSize();
    QSizeF size = natural;
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(QSizeF(area.size()), Qt::KeepAspectRatio);
    const QRectF target(area.x() + (area.width() - size.width()) / 2.0,
                        area.y() + (area.height() - size.height()) / 2.0, size.width(), size.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, size != natural);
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
            line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
        }
    }
    QPixmap result = QPixmap::fromImage(grey);
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

}  // namespace platform
