#include "shell/ProjectOpening.h"

#include "graph/TemplateApplier.h"
#include "graph/frmAcceptData.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Globals.h"
#include "shell/Settings.h"
#include "shell/TemplateFile.h"

namespace shell {

bool ReadProjectTemplate(const QString& path) {
    ClearSettings();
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
    gOpeningProject = true;
    graph::ApplyTemplate();
}

}  // namespace shell
