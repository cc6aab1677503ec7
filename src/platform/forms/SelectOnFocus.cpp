#include "platform/forms/SelectOnFocus.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace platform {

namespace {

class SelectsOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box) return false;
        // Shown by the program (not given back by the window system after
        // a minimise): the next activation is its window's first showing.
        if (event->type() == QEvent::Show && !event->spontaneous()) focusedSinceShown_ = false;
        if (event->type() != QEvent::FocusIn) return false;
        if (selects(static_cast<QFocusEvent*>(event)->reason())) box->selectAll();
        focusedSinceShown_ = true;
        return false;
    }

private:
    bool selects(Qt::FocusReason reason) const {
        switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason: return true;
        case Qt::ActiveWindowFocusReason: return !focusedSinceShown_;
        default: return false;  // a click, a popup or the menu bar closing
        }
    }

    bool focusedSinceShown_ = false;
};

}  // namespace

void SelectTextOnFocus(QLineEdit& box) { box.installEventFilter(new SelectsOnFocus(&box)); }

}  // namespace platform
