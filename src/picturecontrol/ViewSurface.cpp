#include "picturecontrol/ViewSurface.h"

#include <QPainter>
#include <cmath>

namespace lumivex {

namespace {

// The painter mode of a raster operation; nothing for one the view does not draw.
std::optional<QPainter::CompositionMode> ModeOf(int opcode) {
    switch (opcode) {
    case vbSrcCopy: return QPainter::CompositionMode_SourceOver;
    case vbSrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case vbSrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case vbSrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case vbSrcErase: return QPainter::RasterOp_SourceAndNotDestination;
    case vbNotSrcCopy: return QPainter::RasterOp_NotSource;
    case vbNotSrcErase: return QPainter::RasterOp_NotSourceAndNotDestination;
    case vbMergePaint: return QPainter::RasterOp_NotSourceOrDestination;
    case vbDstInvert: return QPainter::RasterOp_NotDestination;
    case vbBlackness: return QPainter::RasterOp_ClearDestination;
    case vbWhiteness: return QPainter::RasterOp_SetDestination;
    default: return std::nullopt;
    }
}

// Operations that ignore the source and only change the destination.
bool DestinationOnly(int opcode) { return opcode == vbBlackness || opcode == vbWhiteness || opcode == vbDstInvert; }

int whole(double value) { return static_cast<int>(std::nearbyint(value)); }

bool Affordable(QSize size) { return qint64(size.width()) * size.height() <= ViewSurface::kMaxPixels; }

}  // namespace

QImage ViewSurface::blank(QSize size) const {
    if (size.isEmpty()) return QImage();
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(back_);
    if (!picture_.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, picture_);
    }
    return image;
}

bool ViewSurface::Resize(QSize size) {
    if (size.width() < 0 || size.height() < 0 || !Affordable(size)) return false;
    if (size == size_) return true;
    QImage resized = blank(size);
    if (resized.isNull() && !size.isEmpty()) return false;
    if (!resized.isNull() && !image_.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image_);
    }
    size_ = size;
    image_ = resized;
    screenOwn_ = false;
    return true;
}

void ViewSurface::SetPicture(const QImage& picture) {
    picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image_ = blank(size_);
    screenOwn_ = false;
}

void ViewSurface::Cls() {
    if (autoRedraw_) image_ = blank(size_);
    screenOwn_ = false;
}

QImage& ViewSurface::target() {
    if (autoRedraw_) {
        screenOwn_ = false;
        return image_;
    }
    if (!screenOwn_) {
        screen_ = image_;
        screenOwn_ = true;
    }
    return screen_;
}

bool ViewSurface::PaintPicture(const QImage& picture, double x1, double y1, std::optional<double> width1,
                               std::optional<double> height1, std::optional<double> x2, std::optional<double> y2,
                               std::optional<double> width2, std::optional<double> height2, int opcode) {
    const auto mode = ModeOf(opcode);
    if (!mode || picture.isNull() || image_.isNull()) return false;
    // The part of the picture; a negative part length reaches back from its corner.
    const double sx = x2.value_or(0), sy = y2.value_or(0);
    const double partWidth = width2.value_or(picture.width() - sx);
    const double partHeight = height2.value_or(picture.height() - sy);
    const QRect partRect(whole(partWidth < 0 ? sx + partWidth : sx), whole(partHeight < 0 ? sy + partHeight : sy),
                         whole(std::fabs(partWidth)), whole(std::fabs(partHeight)));
    if (partRect.isEmpty() || !picture.rect().intersects(partRect)) return false;
    QImage part = picture.copy(partRect);
    // The target; a negative target length reaches back from x1 or y1.
    const double w = width1.value_or(partWidth), h = height1.value_or(partHeight);
    const QSize size(whole(std::fabs(w)), whole(std::fabs(h)));
    if (size.isEmpty() || !Affordable(size)) return false;
    if (part.size() != size) {
        const bool shrinking = size.width() < part.width() || size.height() < part.height();
        part = part.scaled(size, Qt::IgnoreAspectRatio, shrinking ? Qt::SmoothTransformation : Qt::FastTransformation);
    }
    // A negative length on one side mirrors; on both sides the mirrors cancel.
    const bool mirrorX = (w < 0) != (partWidth < 0), mirrorY = (h < 0) != (partHeight < 0);
    if (mirrorX || mirrorY) part = part.mirrored(mirrorX, mirrorY);
    const QPoint at(whole(w < 0 ? x1 + w : x1), whole(h < 0 ? y1 + h : y1));

    QPainter painter(&target());
    painter.setCompositionMode(*mode);
    if (DestinationOnly(opcode)) {
        painter.fillRect(QRect(at, size), Qt::black);
    } else if (opcode == vbSrcCopy) {
        painter.drawImage(at, part);
    } else {
        // Bitwise operations combine the colour bits only.
        painter.drawImage(at, part.convertToFormat(QImage::Format_RGB32));
    }
    return true;
}

}  // namespace lumivex
