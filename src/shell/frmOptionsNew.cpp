#include "shell/frmOptionsNew.h"

#include "shell/Globals.h"
#include "shell/Settings.h"

namespace shell {

frmOptionsNew::frmOptionsNew() {
    SetCaption(QStringLiteral("Zentrova"));
    resize(720, 480);
}

void frmOptionsNew::Form_Load() {
    Store();  // the settings store lives from the start screen on
    ClearSources();
    SetStep(Step::Start);
    gSkipQuitPrompt = false;
}

}  // namespace shell
