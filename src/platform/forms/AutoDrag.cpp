#include "platform/forms/AutoDrag.h"

#include "platform/geometry/Units.h"
#include "platform/picture/PictureBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

// The outline that follows the pointer during a drag: a frame of the dragged
// control's size, drawn over the window and invisible to the mouse.
class DragOutline : public QWidget {
public:
    explicit DragOutline(QWidget* window) : QWidget(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(QColor(0x40, 0x40, 0x40), 2, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

// Watches a control with automatic drag on: its left-button press, moves and
// release become the drag; the control itself sees none of them.
class DragSource : public QObject {
public:
    explicit DragSource(QWidget& control) : QObject(&control), control_(control) {
        setObjectName(QStringLiteral("zvDragSource"));
        control.installEventFilter(this);
    }
    ~DragSource() override { delete outline_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            begin(mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseMove:
            if (!dragging_) return false;
            follow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!dragging_ || mouse->button() != Qt::LeftButton) return false;
            end();
            DropControl(control_, mouse->globalPosition().toPoint());
            return true;
        }
        default:
            return false;
        }
    }

private:
    void begin(const QPoint& grab) {
        dragging_ = true;
        grab_ = grab;
        QWidget* window = control_.window();
        if (!outline_ || outline_->parentWidget() != window) {
            delete outline_;
            outline_ = new DragOutline(window);
        }
        outline_->resize(control_.size());
        follow(control_.mapToGlobal(grab));
        outline_->show();
        outline_->raise();
    }

    void follow(const QPoint& globalPointer) {
        if (outline_) outline_->move(outline_->parentWidget()->mapFromGlobal(globalPointer - grab_));
    }

    void end() {
        dragging_ = false;
        if (outline_) outline_->hide();
    }

    QWidget& control_;
    // The outline belongs to the window: a window that goes first takes it.
    QPointer<DragOutline> outline_;
    bool dragging_ = false;
    QPoint grab_;
};

// Holds a control's drop handler; it lives and dies with the control.
class DropReceiver : public QObject {
public:
    DropReceiver(QWidget& target, DragDropHandler handler) : QObject(&target), handler(std::move(handler)) {
        setObjectName(QStringLiteral("zvDropReceiver"));
    }
    DragDropHandler handler;
};

DragSource* sourceOf(const QWidget& control) {
    return control.findChild<DragSource*>(QStringLiteral("zvDragSource"), Qt::FindDirectChildrenOnly);
}

DropReceiver* receiverOf(const QWidget& control) {
    return control.findChild<DropReceiver*>(QStringLiteral("zvDropReceiver"), Qt::FindDirectChildrenOnly);
}

// The point in the control's own units: its scale mode for a picture box,
// twips for any other control.
QPointF ownUnits(const QWidget& control, const QPointF& pixels) {
    if (const auto* box = qobject_cast<const PictureBox*>(&control))
        return {box->Surface().FromPixels(pixels.x()), box->Surface().FromPixels(pixels.y())};
    return pixels * units::kTwipsPerPixel;
}

// The visible control under the screen point: the application's answer,
// or, where the platform finds no window there, the answer of the dragged
// control's own window.
QWidget* controlAt(const QWidget& source, const QPoint& globalPos) {
    if (QWidget* hit = QApplication::widgetAt(globalPos)) return hit;
    QWidget* window = source.window();
    const QPoint local = window->mapFromGlobal(globalPos);
    if (!window->rect().contains(local)) return nullptr;
    QWidget* child = window->childAt(local);
    return child ? child : window;
}

}  // namespace

void SetAutoDrag(QWidget& control, bool on) {
    DragSource* source = sourceOf(control);
    if (on && !source) new DragSource(control);
    if (!on) delete source;
}

bool AutoDrag(const QWidget& control) { return sourceOf(control) != nullptr; }

void SetDragDrop(QWidget& target, DragDropHandler handler) {
    delete receiverOf(target);
    if (handler) new DropReceiver(target, std::move(handler));
}

bool DropControl(QWidget& source, const QPoint& globalPos) {
    for (QWidget* w = controlAt(source, globalPos); w; w = w->parentWidget()) {
        if (DropReceiver* receiver = receiverOf(*w)) {
            // Copied: the handler may replace itself or unload its control.
            const DragDropHandler handler = receiver->handler;
            const QPointF at = ownUnits(*w, w->mapFromGlobal(QPointF(globalPos)));
            handler(source, at.x(), at.y());
            return true;
        }
        if (w->isWindow()) break;
    }
    return false;
}

}  // namespace platform
