#include "support/CancelPress.h"

#include "platform/forms/FormRegistry.h"
#include "shell/frmProgress.h"
#include "support/Screenshot.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

namespace testing_support {

CancelPress::CancelPress(int wait, QWidget* other)
    : program_(&platform::CurrentWaitWindow()), wait_(wait), other_(other) {
    platform::SetWaitWindow(this);
}

CancelPress::~CancelPress() { platform::SetWaitWindow(program_); }

void CancelPress::WorkBegun() {
    program_->WorkBegun();
    if (++begun_ == wait_) QTimer::singleShot(200, [this] { press(); });
}

void CancelPress::WorkEnded() { program_->WorkEnded(); }

bool CancelPress::TakesInput(const QObject* target) const { return program_->TakesInput(target); }

void CancelPress::press() {
    if (other_) ClickWithMouse(*other_);
    if (!platform::IsLoaded<shell::frmProgress>()) return;
    shell::frmProgress& progress = platform::Load<shell::frmProgress>(false);
    QPushButton* cancel = progress.cmdCancel;
    if (!cancel->isVisible()) return;
    SaveScreenshot(*progress.window(), QStringLiteral("please_wait_with_cancel"));
    sincePress_.start();
    ClickWithMouse(*cancel);
    pressed_ = true;
}

void ClickWithMouse(QWidget& widget) {
    const QPointF centre = QRectF(widget.rect()).center();
    const QPointF global = widget.mapToGlobal(centre);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
}

}  // namespace testing_support
