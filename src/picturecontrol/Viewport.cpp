/*
 * Shows a framed background with a plain client widget inside and reports left double clicks on
 * either through DblClick. The client is a separate widget, so the constructor installs an event
 * filter that brings its events here.
 */
#include "picturecontrol/Viewport.h"

#include <QEvent>
#include <QMouseEvent>

namespace lumivex {

Viewport::Viewport(QWidget* parent) : QFrame(parent), client_(new QWidget(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kFrameWidth);
    // Without this the Window colour that SetBackColour puts in the palette need not be painted.
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);
    client_->setCursor(Qt::ArrowCursor);
    client_->installEventFilter(this);
}

void Viewport::SetBackColour(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

void Viewport::Place(const QRect& geometry) {
    setGeometry(geometry);
    // Follows setGeometry because contentsRect depends on the new size: 200 x 100 less the 2-pixel
    // frame leaves 196 x 96.
    client_->setGeometry(contentsRect());
}

void Viewport::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && DblClick) DblClick();
}

bool Viewport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_) {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && DblClick) DblClick();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // The viewport's own keys raise nothing and go no further.
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace lumivex
