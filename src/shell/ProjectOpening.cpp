#include "shell/ProjectOpening.h"

#include "graph/TemplateApplier.h"
#include "graph/frmAcceptData.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "shell/ProjectReset.h"
#include "shell/TemplateFile.h"
#include "state/Settings.h"

namespace shell {

bool ReadProjectTemplate(const QString& path) {
    state::ClearSettings();
    const platform::FileStatus read = ReadTemplateFile(path);
    if (read == platform::FileStatus::Ok) return true;
    const QString message =
        read == platform::FileStatus::TooLarge
            ? QStringLiteral("The project file %1 is larger than %2 MB: project files of up to %2 MB can be opened.")
                  .arg(path)
                  .arg(kProjectFileLimitMB)
            : QStringLiteral("Error occured in opening File ") + path;
    platform::MsgBox(message, platform::vbInformation, QStringLiteral("Import Error"));
    return false;
}

void ReplayTemplate() {
    // Whatever project the program held, this one starts from what a fresh
    // program has: the settings the template does not name are the
    // program's own, not the last project's.
    ForgetProject();
    auto& chooser = platform::Load<graph::frmAcceptData>(false);
    chooser.Hide();
    chooser.lstItemLabel->Clear();
    chooser.lstValues->Clear();
    graph::ApplyTemplate();
}

}  // namespace shell
