#include "canvas/CanvasMenus.h"

#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"

namespace canvas {

void SetMenuItem(const char* name, bool enabled) {
    platform::Load<shell::MDImain>(false).Item(QString::fromLatin1(name))->setEnabled(enabled);
}

bool MenuItemEnabled(const char* name) {
    return platform::Load<shell::MDImain>(false).Item(QString::fromLatin1(name))->isEnabled();
}

}  // namespace canvas
