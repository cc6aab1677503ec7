// How the control answers the mouse and the keyboard: the events it
// forwards to its host, panning by dragging, and the hover bar.
#include "picturecontrol/ControlError.h"
#include "picturecontrol/ControlResources.h"
#include "picturecontrol/LumivexCtl.h"
#include "picturecontrol/Panning.h"
#include "picturecontrol/VariantConversion.h"
#include "platform/component/LumivexTypeLibrary.h"

#include <QApplication>
#include <QCursor>
#include <QWheelEvent>

namespace lumivex {

namespace event = component::lumivex::event;

void LumivexCtl::connectView() {
    picView->Click = [this] { raiseEvent(event::Click); };
    picView->DblClick = [this] { raiseEvent(event::DblClick); };
    picMain->DblClick = [this] { raiseEvent(event::DblClick); };
    picView->Paint = [this] { raiseEvent(event::Paint); };
    picView->Wheel = [this](QWheelEvent& wheel) { wheelEvent(&wheel); };
    picView->KeyDown = [this](int& keyCode, int& shift) {
        QVariantList arguments{keyCode, shift};
        raiseEvent(event::KeyDown, arguments);
    };
    picView->KeyPress = [this](int& keyAscii) {
        QVariantList arguments{keyAscii};
        raiseEvent(event::KeyPress, arguments);
    };
    picView->KeyUp = [this](int& keyCode, int& shift) {
        QVariantList arguments{keyCode, shift};
        raiseEvent(event::KeyUp, arguments);
    };
    using namespace std::placeholders;
    picView->MouseDown = std::bind(&LumivexCtl::picView_MouseDown, this, _1, _2, _3, _4, _5);
    picView->MouseMove = std::bind(&LumivexCtl::picView_MouseMove, this, _1, _2, _3, _4, _5);
    picView->MouseUp = std::bind(&LumivexCtl::picView_MouseUp, this, _1, _2, _3, _4, _5);
}

void LumivexCtl::raiseMouse(component::DispId id, int& button, int& shift, float& x, float& y) {
    QVariantList arguments{button, shift, x, y};
    raiseEvent(id, arguments);
    // What the host's handler left in the arguments is what the view goes on
    // with; a value that is no number leaves the argument as it was.
    const auto takeBack = [&](auto& target, const QVariant& value, auto conversion) {
        try {
            target = conversion(value);
        } catch (const ControlError&) {
        }
    };
    if (arguments.size() != 4) return;
    takeBack(button, arguments[0], convert::ToInteger);
    takeBack(shift, arguments[1], convert::ToInteger);
    takeBack(x, arguments[2], convert::ToSingle);
    takeBack(y, arguments[3], convert::ToSingle);
}

QPoint LumivexCtl::viewportPosition(QPointF global) const {
    // Measured against the viewport, which stays put, not the moving view.
    const QPointF local = global - QPointF(picMain->mapToGlobal(QPoint(0, 0)));
    return QPoint(Nearest(local.x()), Nearest(local.y()));
}

void LumivexCtl::setViewPointer(bool dragging) {
    if (dragging)
        picView->setCursor(PanDragCursor());
    else if (m_PanActive)
        picView->setCursor(PanCursor());
    else
        picView->setCursor(Qt::ArrowCursor);
}

void LumivexCtl::picView_MouseDown(int& button, int& shift, float& x, float& y, QPointF global) {
    raiseMouse(event::MouseDown, button, shift, x, y);
    if (!m_PanActive) return;
    m_Dragging = StartsPanDrag(m_PanActive, button, engine_);
    if (!m_Dragging) return;
    const QPoint at = viewportPosition(global);
    m_LastX = at.x();
    m_LastY = at.y();
    setViewPointer(true);
}

void LumivexCtl::picView_MouseMove(int& button, int& shift, float& x, float& y, QPointF global) {
    raiseMouse(event::MouseMove, button, shift, x, y);
    if (!m_Dragging) return;
    const QPoint at = viewportPosition(global);
    PanStep(engine_, m_LastX, m_LastY, at.x(), at.y());
    m_LastY = at.y();
    m_LastX = at.x();
    showLayout();
}

void LumivexCtl::wheelEvent(QWheelEvent* event) {
    // One notch (120 eighths of a degree) scrolls 40 pixels.
    constexpr int kPixelsPerNotch = 40;
    QPoint notches = event->angleDelta();
    if (notches.x() == 0 && (event->modifiers() & Qt::ShiftModifier)) notches = QPoint(notches.y(), 0);
    WheelStep(engine_, -notches.x() * kPixelsPerNotch / 120, -notches.y() * kPixelsPerNotch / 120);
    showLayout();
    event->accept();
}

void LumivexCtl::picView_MouseUp(int& button, int& shift, float& x, float& y, QPointF) {
    raiseMouse(event::MouseUp, button, shift, x, y);
    m_Dragging = false;
    setViewPointer(false);
}

// ---- Hover bar ---------------------------------------------------------------

void LumivexCtl::timToolbar_Timer() {
    if (!m_UseQuickBar) return;
    if (tbrQuickFloat->ButtonEnabled(1) != m_AllowZoomIn) tbrQuickFloat->SetButtonEnabled(1, m_AllowZoomIn);
    if (tbrQuickFloat->ButtonEnabled(2) != m_AllowZoomOut) tbrQuickFloat->SetButtonEnabled(2, m_AllowZoomOut);
    if (picBuffer.isNull()) return;
    tbrQuickFloat->setVisible(cursorOverControl());
}

bool LumivexCtl::cursorOverControl() const {
    // The control, its viewport, the view, the corner box and the hover bar
    // with its buttons; not the scroll bars, so the bar hides over them.
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (!under) return false;
    return under == this || under == picMain || under == picMain->Client() || under == picView ||
           under == picTemp || under == tbrQuickFloat || under->parentWidget() == tbrQuickFloat;
}

void LumivexCtl::tbrQuickFloat_ButtonClick(int index) {
    // The control never zooms by itself: the host answers these events.
    raiseEvent(index == 1 ? event::ZoomInClick : event::ZoomOutClick);
}

}  // namespace lumivex
