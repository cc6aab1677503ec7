/*
 * Keeps two pictures and paints one of them by the button's state; setting either asks for a
 * repaint.
 */
#include "canvas/PictureButton.h"

#include <QPainter>

namespace canvas {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureButton::SetDownPicture(const QImage& picture) {
    downPicture_ = picture;
    update();
}

QSize PictureButton::sizeHint() const { return picture_.isNull() ? QSize(33, 33) : picture_.size(); }

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // Without a pressed picture the normal one stays while the button is held.
    const QImage& shown = isDown() && !downPicture_.isNull() ? downPicture_ : picture_;
    if (shown.isNull()) return;
    // A picture that fits both ways is never enlarged. A larger one shrinks in proportion: 66 x 22
    // on a 33 x 33 button becomes 33 x 11, drawn 11 pixels down.
    const QImage scaled = shown.size().boundedTo(size()) == shown.size()
                              ? shown
                              : shown.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

}  // namespace canvas
