/*
 * Carries out the window requests of the import steps on the shell's forms. The host keeps no form
 * and no state of its own: each call fetches the form it needs from the registry, so a form
 * unloaded in between leaves no stale pointer here. Fetching with Load also creates a missing
 * form, which is why the hiding calls ask first whether it is there.
 */
#include "import/StepHost.h"

#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"
#include "shell/MenuLists.h"
#include "shell/WindowRoutines.h"
#include "shell/frmOptionsNew.h"
#include "shell/frmProgress.h"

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
    // A platform without window management (offscreen, a bare X server)
    // leaves the size as it was: give it the screen. A window manager that
    // has not maximised it yet is about to give it that size anyway.
    if (QScreen* screen = main.screen()) {
        const QRect screenArea = screen->availableGeometry();
        const QSize frame = main.frameGeometry().size();
        // Less than nine tenths of the screen on either side counts as not maximised, reckoned in
        // whole numbers. On 1920 by 1040, a frame 1700 wide gives 17000 against 17280 and is
        // resized; one of 1800 by 1000 passes both tests and is left.
        if (frame.width() * 10 < screenArea.width() * 9 || frame.height() * 10 < screenArea.height() * 9)
            main.setGeometry(screenArea);
    }
}

void StepHost::RestoreMainWindow() { platform::Load<shell::MDImain>(false).SetWindowState(platform::vbNormal); }

void StepHost::HideMainWindow() { platform::Load<shell::MDImain>(false).Hide(); }

void StepHost::CloseStartScreen() { platform::Unload<shell::frmOptionsNew>(); }

void StepHost::HideStartScreen() {
    // Without the test, Load would build a start screen just to hide it.
    if (platform::IsLoaded<shell::frmOptionsNew>()) platform::Load<shell::frmOptionsNew>(false).Hide();
}

void StepHost::ShowStartScreen() { platform::Load<shell::frmOptionsNew>(false).Show(); }

void StepHost::ShowLoginPane(LoginPane pane) {
    auto& start = platform::Load<shell::frmOptionsNew>(false);
    // The pane is chosen before the window is shown, so the source panel does not appear first.
    // Any value but Oracle gets the SQL Server pane.
    start.ShowPane(pane == LoginPane::Oracle ? start.picOra : start.picSql);
    start.Show();
}

void StepHost::DisableOpenMenus() { shell::ApplyMenuList(shell::menulists::SourceCommands); }

void StepHost::ReturnToStartScreen() { shell::ReturnToStartScreen(); }

void StepHost::ShowPleaseWait(const QString& text) {
    auto& progress = platform::Load<shell::frmProgress>();
    progress.Show();
    progress.SetText(text);
}

void StepHost::ShowLoginPleaseWait() { shell::ShowPleaseWait(); }

void StepHost::HidePleaseWait() {
    if (platform::IsLoaded<shell::frmProgress>()) platform::Load<shell::frmProgress>(false).Hide();
}

// Drops the form, where HidePleaseWait keeps it for the next ShowPleaseWait.
void StepHost::ClosePleaseWait() { platform::Unload<shell::frmProgress>(); }

void StepHost::CloseDesigner() { platform::FormRegistry::Instance().Unload(QStringLiteral("frmGraph")); }

void StepHost::HideCanvasAndDesigner() {
    // A name without a window is passed over, so any of the four may be missing. Hidden windows
    // stay loaded.
    for (const char* name : {"frmCanvas", "frmToolbox", "frmToolOptions", "frmGraph"})
        if (QWidget* window = platform::FormRegistry::Instance().Find(QString::fromLatin1(name))) window->hide();
}

}  // namespace import
