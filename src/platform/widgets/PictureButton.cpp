/*
 * Paints a button from pictures and passes its clicks, moves and presses to the owner's handlers.
 * The event methods keep the hover and keyboard-focus flags; paintEvent combines them with Qt's
 * own down and enabled state, asks ShownPicture for the picture and sends it through painted,
 * which swaps in a copy with the mask colour cut away. Those copies are kept between paints, and
 * setting a picture or the mask colour throws them away.
 */
#include "platform/widgets/PictureButton.h"

#include "platform/widgets/PicturePainting.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Hangs on Qt's clicked signal, so pressing the button from the keyboard reaches Click as well
    // as the mouse does.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (Click) Click();
    });
}

void PictureButton::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    greyed_ = GreyedPicture(picture);
    masked_.clear();
    update();
}

void PictureButton::SetDownPicture(const QPixmap& picture) {
    downPicture_ = picture;
    masked_.clear();
    update();
}

void PictureButton::SetDisabledPicture(const QPixmap& picture) {
    disabledPicture_ = picture;
    masked_.clear();
    update();
}

void PictureButton::SetHoverPicture(const QPixmap& picture) {
    hoverPicture_ = picture;
    masked_.clear();
    update();
}

void PictureButton::SetBackColor(ColorValue color) {
    backColor_ = color;
    update();
}

void PictureButton::SetMaskColor(ColorValue color) {
    maskColor_ = color;
    // The copies are keyed by picture alone, not by colour, so those cut with the former colour
    // must go.
    masked_.clear();
    update();
}

QPixmap PictureButton::painted(const QPixmap& picture) const {
    if (!maskColor_ || picture.isNull()) return picture;
    // Cutting out a backdrop works through the picture's pixels, so it is done once per picture
    // and not at each repaint.
    auto found = masked_.find(picture.cacheKey());
    if (found == masked_.end())
        found = masked_.emplace(picture.cacheKey(), WithoutBackdrop(picture, ColorFromValue(*maskColor_))).first;
    return found->second;
}

QPixmap PictureButton::ShownPicture() const {
    // A switched-off button ignores hover and press. The hover picture also gives way while the
    // button is held, so without a pressed picture a held button shows the resting one.
    if (!isEnabled()) return disabledPicture_.isNull() ? greyed_ : disabledPicture_;
    if (isDown() && !downPicture_.isNull()) return downPicture_;
    if (hovered_ && !isDown() && !hoverPicture_.isNull()) return hoverPicture_;
    return picture_;
}

QSize PictureButton::sizeHint() const {
    return picture_.isNull() ? QSize(32, 32) : picture_.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in from each side, a one-pixel outline falls on whole pixels instead of
    // blurring over two.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath rounded;
    rounded.addRoundedRect(face, 4, 4);
    if (backColor_) painter.fillRect(rect(), ColorFromValue(*backColor_));

    QRect area = rect();
    // Pressed without a pressed picture: the resting picture sinks a pixel.
    if (isDown() && downPicture_.isNull()) area.translate(1, 1);
    DrawPictureCentred(painter, area, painted(ShownPicture()));

    if (isEnabled() && hovered_ && hoverPicture_.isNull()) {
        painter.fillPath(rounded, QColor(255, 255, 255, isDown() ? 24 : 40));
        painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
        painter.drawPath(rounded);
    }
    if (hasFocus() && keyboardFocus_) {
        QPen pen(palette().color(QPalette::Highlight), 1.5, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    TellMouseInTwips(MouseMove, ButtonValueOf(event->buttons()), *event);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    // A click on a button that already has the focus brings no focusInEvent, so the dotted ring
    // left by an earlier Tab is cleared here.
    keyboardFocus_ = false;
    QAbstractButton::mousePressEvent(event);
    TellMouseInTwips(MouseDown, ButtonValueOf(event->button()), *event);
}

void PictureButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PictureButton::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Focus from a mouse click, or from the window becoming active again, draws no ring.
    keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

}  // namespace platform
