/*
 * Holds the persistent image either as pixels or as a description, and turns the description into
 * pixels only when something draws on it or asks for the image. Resize, Cls, SetPicture and
 * ShowStretched can work on the description alone, while PaintPicture needs pixels and gets them
 * through materialise() and target(), which also picks between the persistent image and the screen
 * layer. Render draws from whichever form is there; the two must look alike, so both stretch with
 * NearestPart. The pixel members are mutable because const calls such as Image() may change the
 * form held, though not what is shown.
 */
#include "picturecontrol/ViewSurface.h"

#include <QPainter>
#include <cmath>
#include <vector>

namespace lumivex {

namespace {

// The painter mode of a raster operation; nothing for one the view does not draw.
std::optional<QPainter::CompositionMode> ModeOf(int opcode) {
    switch (opcode) {
    // SourceOver rather than Source, so that transparent parts of a picture let the view show
    // through; the other entries are bitwise modes.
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

// The product is taken in 64 bits because two int sides can overflow 32; 16384 x 8192 is exactly
// the limit and still fits.
bool Affordable(QSize size) { return qint64(size.width()) * size.height() <= ViewSurface::kMaxPixels; }

// The part `area` of `source` (a 32-bit picture) stretched to `stretched`:
// each pixel is the source pixel under its centre, so enlarging repeats
// pixels and any part of the stretch comes out as in the whole.
QImage NearestPart(const QImage& source, QSize stretched, const QRect& area) {
    QImage part(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (part.isNull()) return part;
    const qint64 sw = source.width(), sh = source.height(), tw = stretched.width(), th = stretched.height();
    std::vector<int> columns(area.width());
    // The centre (t + 0.5) * sw / tw is doubled to stay in integers: 2 pixels stretched to 5 give
    // the columns 0, 0, 1, 1, 1. The index stays below sw only while area lies inside the stretch.
    for (int i = 0; i < area.width(); ++i)
        columns[i] = static_cast<int>((2 * qint64(area.left() + i) + 1) * sw / (2 * tw));
    for (int j = 0; j < area.height(); ++j) {
        const int sy = static_cast<int>((2 * qint64(area.top() + j) + 1) * sh / (2 * th));
        // The words are copied unchanged into a premultiplied image, which is right for opaque
        // pixels: at alpha 255 both forms are equal.
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* to = reinterpret_cast<QRgb*>(part.scanLine(j));
        for (int i = 0; i < area.width(); ++i) to[i] = from[columns[i]];
    }
    return part;
}

}  // namespace

bool ThirtyTwoBit(const QImage& image) {
    return image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32 ||
           image.format() == QImage::Format_RGB32;
}

// Null means either an empty size or a failed allocation; callers that care must tell them apart
// by the size, as Resize does.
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

bool ViewSurface::materialise() const {
    if (!described_) return !image_.isNull();
    // ShowStretched accepts sides up to kMaxSide without this test, so a described view can be too
    // large for pixels. It then stays described and Render still shows it.
    if (!Affordable(size_)) return false;
    QImage image = blank(size_);
    if (image.isNull()) return false;
    const QRect part = stretchClip_ & image.rect();
    if (!stretched_.isNull() && !part.isEmpty()) {
        QPainter painter(&image);
        painter.drawImage(part.topLeft(), NearestPart(stretched_, stretchSize_, part));
    }
    // The form changes only after every step that can fail, so a false result leaves the
    // description whole. stretchSize_ and stretchClip_ keep old values, which count only while
    // stretched_ is set.
    image_ = image;
    described_ = false;
    stretched_ = QImage();
    return true;
}

const QImage& ViewSurface::Image() const {
    // The result can be ignored: when the pixels cannot be held, image_ is null, and that is the
    // answer.
    materialise();
    return image_;
}

// Leaves size_ and screenOwn_ alone; the callers reset the screen layer themselves.
void ViewSurface::describeBlank() {
    image_ = QImage();
    described_ = true;
    stretched_ = QImage();
}

bool ViewSurface::Resize(QSize size) {
    if (size.width() < 0 || size.height() < 0 || !Affordable(size)) return false;
    if (size == size_) return true;
    // The clip never grows back: a 100 x 100 stretch resized to 60 x 60 and again to 100 x 100
    // keeps a 60 x 60 clip, just as pixels would have been lost.
    if (described_) {
        // What was drawn stays at the top left: the stretch loses what falls outside.
        stretchClip_ &= QRect(QPoint(0, 0), size);
        size_ = size;
        screenOwn_ = false;
        return true;
    }
    QImage resized = blank(size);
    // Null for a size that is not empty is a failed allocation; no member has changed yet.
    if (resized.isNull() && !size.isEmpty()) return false;
    if (!resized.isNull() && !image_.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image_);
    }
    size_ = size;
    image_ = resized;
    // Only an empty size gets here with a null image. Going back to the description lets a later
    // resize start from the back colour and the picture.
    described_ = resized.isNull();
    screenOwn_ = false;
    return true;
}

void ViewSurface::SetPicture(const QImage& picture) {
    picture_ = picture.isNull() || ThirtyTwoBit(picture) ? picture
                                                         : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    describeBlank();
    screenOwn_ = false;
}

void ViewSurface::Cls() {
    if (autoRedraw_) describeBlank();
    // Only the flag is cleared; screen_ keeps its old pixels until target() assigns it again.
    screenOwn_ = false;
}

QImage* ViewSurface::target() {
    // The screen layer needs these pixels too, since it starts as a copy of the persistent image.
    if (!materialise()) return nullptr;
    if (autoRedraw_) {
        // Drawing on the persistent image drops the screen layer, which would otherwise hide it.
        screenOwn_ = false;
        return &image_;
    }
    if (!screenOwn_) {
        screen_ = image_;
        screenOwn_ = true;
    }
    return &screen_;
}

bool ViewSurface::opaque(const QImage& picture) const {
    if (!picture.hasAlphaChannel()) return true;
    // One answer is remembered, so zooming the same picture again does not scan its pixels again.
    // The scan reads 32-bit words, so the picture must have passed ThirtyTwoBit or been converted.
    if (picture.cacheKey() == opaqueKey_) return opaque_;
    opaqueKey_ = picture.cacheKey();
    opaque_ = true;
    for (int y = 0; y < picture.height() && opaque_; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(line[x]) != 255) {
                opaque_ = false;
                break;
            }
    }
    return opaque_;
}

bool ViewSurface::ShowStretched(const QImage& picture, QSize size) {
    if (size.width() < 0 || size.height() < 0) return false;
    const QImage source = picture.isNull() || ThirtyTwoBit(picture)
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Only a stretch that hides everything under it can stand for the whole
    // image; drawing that goes to the screen layer is drawn there.
    if (source.isNull() || size.isEmpty() || !autoRedraw_ || size.width() > kMaxSide || size.height() > kMaxSide ||
        !opaque(source)) {
        if (!Resize(size)) return false;
        // The result is not passed on: for a null picture or an empty size nothing is drawn, and
        // the new size alone counts as success.
        PaintPicture(source, 0, 0, size.width(), size.height());
        return true;
    }
    // One shorter side is enough to count as shrinking: 100 x 100 shown at 200 x 50 is scaled to
    // that size here, and NearestPart then maps each pixel to itself.
    const bool enlarged = size.width() >= source.width() && size.height() >= source.height();
    // Shrunk as PaintPicture shrinks, then kept pixel for pixel.
    const QImage kept = enlarged ? source : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (kept.isNull()) return false;
    // Must come before stretched_ is set, as it clears it, and after the null test, so that a
    // failed scaling changes nothing.
    describeBlank();
    size_ = size;
    screenOwn_ = false;
    stretched_ = ThirtyTwoBit(kept) ? kept : kept.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    stretchSize_ = size;
    stretchClip_ = QRect(QPoint(0, 0), size);
    return true;
}

void ViewSurface::Render(QPainter& painter, const QRect& area) const {
    if (screenOwn_ || !described_) {
        const QImage& shown = screenOwn_ ? screen_ : image_;
        const QRect drawn = area & shown.rect();
        if (!drawn.isEmpty()) painter.drawImage(drawn.topLeft(), shown, drawn);
        for (const QRect& r : QRegion(area).subtracted(drawn)) painter.fillRect(r, back_);
        return;
    }
    const QRect inside = area & QRect(QPoint(0, 0), size_);
    const QRect stretch = stretched_.isNull() ? QRect() : inside & stretchClip_;
    // The stretch is opaque, so the back colour and the picture are painted only around it.
    const QRegion rest = QRegion(area).subtracted(stretch);
    for (const QRect& r : rest) {
        painter.fillRect(r, back_);
        const QRect under = r & inside & picture_.rect();
        if (!under.isEmpty()) painter.drawImage(under.topLeft(), picture_, under);
    }
    // Only the visible part is built: a 20000 x 20000 zoom seen through 800 x 600 makes 480000
    // pixels.
    if (!stretch.isEmpty()) painter.drawImage(stretch.topLeft(), NearestPart(stretched_, stretchSize_, stretch));
}

bool ViewSurface::PaintPicture(const QImage& picture, double x1, double y1, std::optional<double> width1,
                               std::optional<double> height1, std::optional<double> x2, std::optional<double> y2,
                               std::optional<double> width2, std::optional<double> height2, int opcode) {
    const auto mode = ModeOf(opcode);
    // Once materialise() has succeeded here, target() below cannot return null to the painter.
    if (!mode || picture.isNull() || !materialise()) return false;
    // The part of the picture; a negative part length reaches back from its corner.
    const double sx = x2.value_or(0), sy = y2.value_or(0);
    // Without a length the part runs to the picture's edge: x2 = 30 in a picture 100 wide gives
    // 70.
    const double partWidth = width2.value_or(picture.width() - sx);
    const double partHeight = height2.value_or(picture.height() - sy);
    // With x2 = 50 and width2 = -20 the part starts at 30 and is 20 wide.
    const QRect partRect(whole(partWidth < 0 ? sx + partWidth : sx), whole(partHeight < 0 ? sy + partHeight : sy),
                         whole(std::fabs(partWidth)), whole(std::fabs(partHeight)));
    if (partRect.isEmpty() || !picture.rect().intersects(partRect)) return false;
    QImage part = partRect == picture.rect() ? picture : picture.copy(partRect);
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
    // With x1 = 100 and a width of -40 the left edge lands at 60.
    const QPoint at(whole(w < 0 ? x1 + w : x1), whole(h < 0 ? y1 + h : y1));

    // target() may drop or create the screen layer, so it is called only after every refusal.
    QPainter painter(target());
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
