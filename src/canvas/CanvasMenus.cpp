#include "canvas/CanvasMenus.h"

#include "platform/forms/FormRegistry.h"
#include "state/StepHost.h"

#include <QAction>

namespace canvas {

void SetMenuItem(const char* name, bool enabled) {
    state::Host().MenuItem(QString::fromLatin1(name))->setEnabled(enabled);
}

bool MenuItemEnabled(const char* name) {
    return state::Host().MenuItem(QString::fromLatin1(name))->isEnabled();
}

}  // namespace canvas
