#include "shell/ProjectOpening.h"

#include "graph/TemplateApplier.h"
#include "graph/frmAcceptData.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "shell/TemplateFile.h"
#include "state/Settings.h"

namespace shell {

bool ReadProjectTemplate(const QString& path) {
    state::ClearSettings();
    if (ReadTemplateFile(path)) return true;
    platform::MsgBox(QStringLiteral("Error occured in opening File ") + path, platform::vbInformation,
                     QStringLiteral("Import Error"));
    return false;
}

void ReplayTemplate() {
    auto& chooser = platform::Load<graph::frmAcceptData>(false);
    chooser.Hide();
    chooser.lstItemLabel->Clear();
    chooser.lstValues->Clear();
    graph::ApplyTemplate();
}

}  // namespace shell
