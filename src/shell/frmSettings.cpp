#include "shell/frmSettings.h"

namespace shell {

frmSettings::frmSettings() {
    setObjectName(QStringLiteral("frmSettings"));
    SetCaption(QStringLiteral("Settings"));
}

}  // namespace shell
