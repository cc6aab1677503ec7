#include "import/StepHost.h"

#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "shell/Globals.h"
#include "shell/MDImain.h"
#include "shell/Settings.h"
#include "shell/frmOptionsNew.h"

#include <QScreen>

namespace import {

namespace {
StepHost builtIn;
StepHost* installed = nullptr;
}  // namespace

StepHost& Host() { return installed ? *installed : builtIn; }
void SetStepHost(StepHost* host) { installed = host; }

void StepHost::ShowCentered(platform::Form& form) {
    auto& main = platform::Load<shell::MDImain>(false);
    QWidget* client = main.client ? main.client : &main;
    const int pw = platform::units::PixelsToTwips(client->width());
    const int ph = platform::units::PixelsToTwips(client->height());
    const int left = pw / 2 - form.Width() / 2;
    const int top = static_cast<int>(0.85 * (ph / 2) - form.Height() / 2);
    form.Move(left, top);
    form.Show();
}

void StepHost::MaximiseMainWindow() {
    auto& main = platform::Load<shell::MDImain>(false);
    main.SetWindowState(platform::vbMaximized);
    main.show();
    // A platform without window management (offscreen) leaves the size.
    if (QScreen* screen = main.screen(); screen && main.width() < screen->availableGeometry().width() / 2)
        main.setGeometry(screen->availableGeometry());
}

void StepHost::CloseStartScreen() { platform::Unload<shell::frmOptionsNew>(); }

void StepHost::DisableOpenMenus() {}

void StepHost::ReturnToStartScreen() {
    auto& main = platform::Load<shell::MDImain>(false);
    main.SetWindowState(platform::vbNormal);
    main.hide();
    auto& start = platform::Load<shell::frmOptionsNew>(false);
    shell::gStepStart = true;
    start.Show();
    shell::ClearSettings();
}

void StepHost::CloseDesigner() {}

void StepHost::HideCanvasAndDesigner() {}

}  // namespace import
