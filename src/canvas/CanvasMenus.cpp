#include "canvas/CanvasMenus.h"

#include "platform/forms/FormRegistry.h"
#include "state/StepHost.h"

#include <QAction>
#include <QHash>
#include <QString>
#include <utility>

namespace canvas {

namespace {

constexpr const char* kCanvasItems[] = {"mnuEditUndo", "mnuEditRedo", "mnuEditCut",  "mnuEditCopy", "mnuEditPaste",
                                        "mnuEditFIH",  "mnuEditFIV",  "mnuEditGraph", "mnuEditSelAll", "mnuViewTool",
                                        "mnuViewProp", "mnuViewPane", "mnuViewHori"};

// The states the suspended items are to have when the canvas is back.
QHash<QString, bool>& suspended() {
    static QHash<QString, bool> states;
    return states;
}

QAction* item(const QString& name) { return state::Host().MenuItem(name); }

}  // namespace

void SetMenuItem(const char* name, bool enabled) {
    const QString key = QString::fromLatin1(name);
    if (auto kept = suspended().find(key); kept != suspended().end()) {
        *kept = enabled;
        return;
    }
    item(key)->setEnabled(enabled);
}

bool MenuItemEnabled(const char* name) {
    const QString key = QString::fromLatin1(name);
    if (auto kept = suspended().constFind(key); kept != suspended().constEnd()) return *kept;
    return item(key)->isEnabled();
}

void SuspendCanvasItems() {
    if (CanvasItemsSuspended()) return;
    for (const char* name : kCanvasItems) {
        QAction* action = item(QString::fromLatin1(name));
        suspended().insert(QString::fromLatin1(name), action->isEnabled());
        action->setEnabled(false);
    }
}

void ResumeCanvasItems() {
    const QHash<QString, bool> states = std::exchange(suspended(), {});
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        if (QAction* action = item(it.key())) action->setEnabled(it.value());
}

bool CanvasItemsSuspended() { return !suspended().isEmpty(); }

void ForgetCanvasItemsSuspension() { suspended().clear(); }

}  // namespace canvas
