/*
 * Holds a drawing as up to three images: the background picture, the persistent image built on it,
 * and a screen layer that is copied from the persistent image only when something is drawn with
 * persistent drawing off. PaintPicture and Print ask target() which image to draw on, and
 * screenOwn_ records whether the screen layer is the one to show. Whatever alters the pixels ends
 * in changed(), which tells the owner to repaint.
 */
#include "platform/picture/PictureSurface.h"

#include "platform/drawing/Colors.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ImageCopy.h"
#include "platform/picture/LargeImage.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace platform {

namespace {

// 96 dots per inch, so that fonts in points come out as on the screen.
constexpr int kDotsPerMeter = 3780;

// The pixels come uncleared, so fillBackground has to run before anything reads them. An empty
// size gives a null image, which the drawing methods test for.
QImage blankImage(QSize size) {
    if (size.isEmpty()) return QImage();
    // Filled at once by its owner: a page-sized surface takes huge pages.
    QImage image = NewImage(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    return image;
}

// A span given by a start and a length that may be negative, as start and
// positive length.
std::pair<int, int> span(int start, int length) { return length < 0 ? std::pair{start + length, -length} : std::pair{start, length}; }

QPainter& plain(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    return painter;
}

}  // namespace

PictureSurface::PictureSurface(QSize pixels, int32_t backColor) : backColor_(backColor) {
    image_ = blankImage(pixels);
    fillBackground(image_);
}

// Pixel mode drops the fraction towards zero: 7.9 becomes 7, and -0.5 becomes 0.
int PictureSurface::ToPixels(double value) const {
    return scaleMode_ == vbPixels ? static_cast<int>(value) : units::TwipsToPixels(value);
}

double PictureSurface::FromPixels(double pixels) const {
    return scaleMode_ == vbPixels ? pixels : pixels * units::kTwipsPerPixel;
}

void PictureSurface::fillBackground(QImage& image) const {
    if (image.isNull()) return;
    image.fill(ToQColor(backColor_));
    if (picture_.isNull()) return;
    QPainter painter(&image);
    plain(painter).drawImage(0, 0, picture_);
}

// The area is stored before the call because the handler reads it through ChangedArea().
void PictureSurface::changed(QRect area) {
    changedArea_ = area;
    if (Changed) Changed();
}

void PictureSurface::SetPixelSize(QSize pixels) {
    if (pixels == image_.size()) return;
    QImage next = blankImage(pixels);
    fillBackground(next);
    if (!next.isNull() && !image_.isNull()) {
        QPainter painter(&next);
        plain(painter).drawImage(0, 0, image_);
    }
    image_ = std::move(next);
    // Only the persistent image is carried over to the new size; what was drawn on the screen
    // layer is lost.
    screenOwn_ = false;
    screen_ = QImage();
    changed();
}

void PictureSurface::SetBackColor(int32_t colour) {
    backColor_ = colour;
    fillBackground(image_);
    screenOwn_ = false;
    changed();
}

void PictureSurface::SetPicture(const QImage& picture) {
    CopyPixelsInto(picture, picture_);
    fillBackground(image_);
    screenOwn_ = false;
    changed();
}

// Calling this already switches what Screen() returns, so callers do it only once they are sure to
// draw.
QImage& PictureSurface::target() {
    if (autoRedraw_) {
        screenOwn_ = false;
        return image_;
    }
    // The first drawing starts from a copy of the persistent image; later ones add to that same
    // layer until it is dropped.
    if (!screenOwn_) {
        CopyPixelsInto(image_, screen_);
        screenOwn_ = true;
    }
    return screen_;
}

void PictureSurface::PaintPicture(const QImage& picture, double x1, double y1, std::optional<double> width1,
                                  std::optional<double> height1, std::optional<double> x2, std::optional<double> y2,
                                  std::optional<double> width2, std::optional<double> height2) {
    if (picture.isNull() || image_.isNull()) return;
    const double ownWidth = FromPixels(picture.width());
    const double ownHeight = FromPixels(picture.height());
    const int dw = ToPixels(width1.value_or(ownWidth));
    const int dh = ToPixels(height1.value_or(ownHeight));
    const int sw = ToPixels(width2.value_or(ownWidth));
    const int sh = ToPixels(height2.value_or(ownHeight));
    // A size that comes to no whole pixel, such as 0.5 in pixel mode, draws nothing and leaves
    // both layers as they were.
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;

    // A negative length runs back from its start: in pixel mode x1 50 with width1 -20 covers 20
    // pixels from 30.
    const auto [dx, dwAbs] = span(ToPixels(x1), dw);
    const auto [dy, dhAbs] = span(ToPixels(y1), dh);
    const auto [sx, swAbs] = span(ToPixels(x2.value_or(0)), sw);
    const auto [sy, shAbs] = span(ToPixels(y2.value_or(0)), sh);
    // Negative sizes on both the target and the source cancel out, so the picture is mirrored only
    // when exactly one of them is negative.
    const bool mirrorX = (dw < 0) != (sw < 0);
    const bool mirrorY = (dh < 0) != (sh < 0);
    const QRect to(dx, dy, dwAbs, dhAbs);
    const QRect from(sx, sy, swAbs, shAbs);

    QPainter painter(&target());
    plain(painter);
    // The source part is cut out before mirroring, so the flip happens within that part and not
    // across the whole picture.
    if (mirrorX || mirrorY) painter.drawImage(to, picture.copy(from).mirrored(mirrorX, mirrorY));
    else painter.drawImage(to, picture, from);
    // The painter has to let go of the image before the Changed handler can read or replace it.
    painter.end();
    changed();
}

void PictureSurface::Cls() {
    if (autoRedraw_) fillBackground(image_);
    screenOwn_ = false;
    CurrentX = CurrentY = 0;
    changed();
}

void PictureSurface::Refresh() {
    screenOwn_ = false;
    changed();
}

void PictureSurface::Print(const QString& text) {
    if (image_.isNull()) return;
    QFont font = Font;
    font.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&target());
    plain(painter);
    painter.setFont(font);
    painter.setPen(ToQColor(ForeColor));
    const QFontMetrics metrics = painter.fontMetrics();
    // drawText places the baseline, so the ascent is added to make CurrentY the top of the text.
    painter.drawText(ToPixels(CurrentX), ToPixels(CurrentY) + metrics.ascent(), text);
    painter.end();
    CurrentX = 0;
    // The line height goes back into the scale mode: in pixel mode a 16 pixel line moves CurrentY
    // from 10 to 26.
    CurrentY += FromPixels(metrics.height());
    changed();
}

}  // namespace platform
