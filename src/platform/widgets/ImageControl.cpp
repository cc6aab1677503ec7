/*
 * Shows one picture and reports the pointer's moves, presses and left clicks to the handlers its
 * owner sets. Changing the picture or the stretching asks for a repaint, and painting reads both
 * afresh. Moves and presses go out in twips through TellMouseInTwips, while a click is told only
 * at the release.
 */
#include "platform/widgets/ImageControl.h"

#include "platform/widgets/PicturePainting.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void ImageControl::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    // A null picture leaves the size as it was.
    if (!stretch_ && !picture_.isNull()) resize(picture_.deviceIndependentSize().toSize());
    update();
}

void ImageControl::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

QSize ImageControl::sizeHint() const {
    return picture_.isNull() ? QSize(16, 16) : picture_.deviceIndependentSize().toSize();
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (stretch_)
        DrawPictureStretched(painter, rect(), picture_);
    else
        painter.drawPixmap(0, 0, picture_);
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
    TellMouseInTwips(MouseMove, ButtonValueOf(event->buttons()), *event);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    TellMouseInTwips(MouseDown, ButtonValueOf(event->button()), *event);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    // The latest press must have been the left button's and the release must fall inside; letting
    // go outside makes no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && Click) Click();
}

}  // namespace platform
