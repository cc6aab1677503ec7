/*
 * Joins a PictureSurface to a Qt widget. A change to the surface calls its Changed handler, which
 * schedules a repaint, and paintEvent then copies the surface's screen image to the widget. The
 * methods reach the surface through Surface(), which first brings it to the widget's size. Mouse
 * positions are converted to the surface's scale before a handler gets them.
 */
#include "platform/picture/PictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A pen stroke repaints only the pixels it changed.
    surface_.Changed = [this] {
        // Reads surface_ directly, because SetPixelSize inside Surface() ends by calling this
        // handler.
        const QRect area = surface_.ChangedArea();
        if (area.isEmpty()) update();
        else update(area);
    };
}

PictureSurface& PictureBox::Surface() const {
    // A hidden widget gets its resize events only when it is shown: follow
    // its geometry here instead.
    if (surface_.PixelSize() != size()) surface_.SetPixelSize(size());
    return surface_;
}

void PictureBox::SetAutoSize(bool on) {
    autoSize_ = on;
    if (on && !Picture().isNull()) resize(Picture().size());
}

void PictureBox::SetPicture(const QImage& picture) {
    // Resized first, so that Surface() below already has the picture's full size when the
    // background is filled.
    if (autoSize_ && !picture.isNull()) resize(picture.size());
    Surface().SetPicture(picture);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& screen = Surface().Screen();
    if (screen.isNull()) return;
    painter.drawImage(0, 0, screen);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Surface();
    if (Resize) Resize();
}

void PictureBox::report(const MouseHandler& handler, int button, const QMouseEvent& event) {
    if (!handler) return;
    const QPointF at = event.position();
    TellMouse(handler, button, event, Surface().FromPixels(at.x()), Surface().FromPixels(at.y()));
}

void PictureBox::mousePressEvent(QMouseEvent* event) { report(MouseDown, ButtonValueOf(event->button()), *event); }

// A move has no single button that caused it, so the set of buttons held down is passed.
void PictureBox::mouseMoveEvent(QMouseEvent* event) { report(MouseMove, ButtonValueOf(event->buttons()), *event); }

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    report(MouseUp, ButtonValueOf(event->button()), *event);
    if (Click && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    if (KeyDown) KeyDown(event->key(), ShiftValueOf(event->modifiers()));
    QWidget::keyPressEvent(event);
}

}  // namespace platform
