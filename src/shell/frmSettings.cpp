/*
 * Binds the form's store reference to the shared store at construction.
 */
#include "shell/frmSettings.h"

#include "state/Settings.h"

namespace shell {

frmSettings::frmSettings() : store(state::Store()) {
    setObjectName(QStringLiteral("frmSettings"));
    SetCaption(QStringLiteral("Settings"));
}

}  // namespace shell
