/*
 * Joins a drawing surface to a Qt widget and turns Qt's events into calls of the handlers set on
 * the view. Size changes go to the surface first and reach the widget once the surface accepts
 * them. Handlers run inside the event functions and may destroy the view, so those that touch
 * members after a call watch for that.
 */
#include "picturecontrol/PictureView.h"

#include "picturecontrol/InputCodes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

namespace lumivex {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not fill the background before a repaint, so the exposed area shows just what
    // paintEvent draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The host hears every move over the view, a button held or not.
    setMouseTracking(true);
}

void PictureView::SetPicture(const QImage& picture) {
    surface_.SetPicture(picture);
    if (!picture.isNull()) SetViewSize(picture.size());
    update();
}

bool PictureView::SetViewSize(QSize size) {
    // The surface is asked first, so a refused size leaves the widget at its old one and the two
    // stay equal.
    if (!surface_.Resize(size)) return false;
    resize(size);
    update();
    return true;
}

bool PictureView::ShowStretched(const QImage& picture, QSize size) {
    if (!surface_.ShowStretched(picture, size)) return false;
    resize(size);
    update();
    return true;
}

void PictureView::paintEvent(QPaintEvent* event) {
    // While the flag is set, Changed() asks for no update, so drawing done by the handler does not
    // schedule another repaint. The handler runs before the painter is opened, so its drawing is
    // part of this pass.
    if (!surface_.AutoRedraw() && Paint && !painting_) {
        // What the host draws in its handler lands on the screen layer shown below.
        painting_ = true;
        Paint();
        painting_ = false;
    }
    // Only what is exposed is drawn: a zoomed view is mostly out of sight.
    QPainter painter(this);
    surface_.Render(painter, event->rect());
}

void PictureView::report(const MouseHandler& handler, int button, QMouseEvent* event) {
    if (!handler) return;
    // The handler gets references to these local copies; its changes do not reach the Qt event.
    int shift = ShiftMask(event->modifiers());
    float x = static_cast<float>(event->position().x()), y = static_cast<float>(event->position().y());
    handler(button, shift, x, y, event->globalPosition());
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    clickPending_ = event->button() == Qt::LeftButton;
    report(MouseDown, ButtonMask(event->button()), event);
}

// A move has no button of its own, so the mask is built from the buttons held down.
void PictureView::mouseMoveEvent(QMouseEvent* event) { report(MouseMove, ButtonMask(event->buttons()), event); }

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        clickPending_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    clickPending_ = false;
    // The MouseUp handler may delete the view; the guard then becomes null and Click is not read
    // from a destroyed object.
    QPointer<PictureView> alive(this);
    report(MouseUp, ButtonMask(event->button()), event);
    if (click && alive && Click) Click();
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is the double click itself.
    clickPending_ = false;
    // With the pending flag cleared, the release that ends the double click raises MouseUp but no
    // second Click.
    if (event->button() == Qt::LeftButton && DblClick) DblClick();
}

void PictureView::keyPressEvent(QKeyEvent* event) {
    event->accept();
    QPointer<PictureView> alive(this);
    int code = KeyCodeOf(event->key()), shift = ShiftMask(event->modifiers());
    if (KeyDown) KeyDown(code, shift);
    if (!alive || event->text().isEmpty() || !KeyPress) return;
    // One UTF-16 unit is passed on, the first, even when the key produced longer text.
    int ascii = event->text().at(0).unicode();
    KeyPress(ascii);
}

void PictureView::wheelEvent(QWheelEvent* event) {
    if (Wheel) Wheel(*event);
    else event->ignore();
}

void PictureView::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    int code = KeyCodeOf(event->key()), shift = ShiftMask(event->modifiers());
    if (KeyUp) KeyUp(code, shift);
}

}  // namespace lumivex
