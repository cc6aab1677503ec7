#include "import/StepHost.h"

#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"
#include "shell/MenuLists.h"
#include "shell/WindowRoutines.h"

#include <QScreen>

namespace import {

StepHost& Host() {
    static StepHost host;
    return host;
}

void StepHost::ShowCentered(platform::Form& form) { shell::ShowCentered(form, &platform::Load<shell::MDImain>(false)); }

void StepHost::MaximiseMainWindow() {
    auto& main = platform::Load<shell::MDImain>(false);
    main.SetWindowState(platform::vbMaximized);
    main.Show();
    // A platform without window management (offscreen) leaves the size.
    if (QScreen* screen = main.screen(); screen && main.width() < screen->availableGeometry().width() / 2)
        main.setGeometry(screen->availableGeometry());
}

void StepHost::CloseStartScreen() { platform::FormRegistry::Instance().Unload(QStringLiteral("frmOptionsNew")); }

void StepHost::DisableOpenMenus() { shell::ApplyMenuList(shell::menulists::SourceCommands); }

void StepHost::ReturnToStartScreen() { shell::ReturnToStartScreen(); }

void StepHost::CloseDesigner() { platform::FormRegistry::Instance().Unload(QStringLiteral("frmGraph")); }

void StepHost::HideCanvasAndDesigner() {
    for (const char* name : {"frmCanvas", "frmToolbox", "frmToolOptions", "frmGraph"})
        if (QWidget* window = platform::FormRegistry::Instance().Find(QString::fromLatin1(name))) window->hide();
}

}  // namespace import
