#include "shell/frmSettings.h"

namespace shell {

frmSettings::frmSettings() { SetCaption(QStringLiteral("Settings")); }

}  // namespace shell
