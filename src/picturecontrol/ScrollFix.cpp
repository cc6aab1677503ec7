/*
 * Gives the scroll bars of a hooked window a complete palette of their own, so that colours set on
 * the window no longer reach them. Bars already present are handled on hooking, later ones through
 * an event filter on the window.
 */
#include "picturecontrol/ScrollFix.h"

#include <QApplication>
#include <QChildEvent>
#include <QScrollBar>

namespace lumivex {

namespace {

// The application's scroll-bar colours with every role marked as the bar's
// own, so that none is inherited from the parent.
QPalette OwnScrollBarPalette(const QWidget* bar) {
    const QPalette source = QApplication::palette(bar);
    QPalette own;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            // Setting a brush marks its role as explicitly set, even when the colour is unchanged;
            // a plain copy of the source would not ensure that.
            own.setBrush(g, r, source.brush(g, r));
        }
    return own;
}

void KeepOwnColours(QWidget* bar) { bar->setPalette(OwnScrollBarPalette(bar)); }

}  // namespace

void ScrollFix::HookWindow() {
    if (!hWndHooked || hooked_) return;
    hooked_ = hWndHooked;
    hooked_->installEventFilter(this);
    for (QScrollBar* bar : hooked_->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) KeepOwnColours(bar);
}

void ScrollFix::UnhookWindow() {
    if (!hooked_) return;
    hooked_->removeEventFilter(this);
    // A default palette has no role set, so the bar inherits from its parent again.
    for (QScrollBar* bar : hooked_->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) bar->setPalette(QPalette());
    hooked_ = nullptr;
}

bool ScrollFix::eventFilter(QObject* watched, QEvent* event) {
    // By the time of ChildPolished the child is fully constructed, so the cast can recognise a
    // scroll bar; on ChildAdded it might still be a bare QObject.
    if (watched == hooked_ && event->type() == QEvent::ChildPolished) {
        if (auto* bar = qobject_cast<QScrollBar*>(static_cast<QChildEvent*>(event)->child())) KeepOwnColours(bar);
    }
    return false;
}

}  // namespace lumivex
