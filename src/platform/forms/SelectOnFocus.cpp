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
        if (event->type() != QEvent::FocusIn) return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) box->selectAll();
        return false;
    }
};

}  // namespace

void SelectTextOnFocus(QLineEdit& box) { box.installEventFilter(new SelectsOnFocus(&box)); }

}  // namespace platform
