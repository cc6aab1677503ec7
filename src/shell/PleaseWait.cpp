#include "shell/PleaseWait.h"

#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"
#include "shell/frmProgress.h"

namespace shell {

void PleaseWaitWindow::WorkBegun() {
    // A child of the main window: with the main window hidden (a login
    // test on the start screen) it would not be seen.
    shown_ = platform::IsLoaded<MDImain>() && platform::Load<MDImain>(false).isVisible();
    if (!shown_) return;
    loadedHere_ = !platform::IsLoaded<frmProgress>();
    frmProgress& progress = platform::Load<frmProgress>();
    if (loadedHere_) progress.SetText(QStringLiteral("  Please Wait.. Fetching Records."));
    shownHere_ = !progress.isVisible();
    if (shownHere_) progress.Show();
    progress.ShowCancel(true);
}

void PleaseWaitWindow::WorkEnded() {
    if (!shown_ || !platform::IsLoaded<frmProgress>()) return;
    frmProgress& progress = platform::Load<frmProgress>(false);
    progress.ShowCancel(false);
    if (loadedHere_) {
        platform::Unload<frmProgress>();
    } else if (shownHere_) {
        progress.Hide();
    }
}

bool PleaseWaitWindow::TakesInput(const QObject* target) const {
    if (!shown_ || !platform::IsLoaded<frmProgress>()) return false;
    const QObject* cancel = platform::Load<frmProgress>(false).cmdCancel;
    for (const QObject* o = target; o; o = o->parent())
        if (o == cancel) return true;
    return false;
}

void InstallPleaseWaitWindow() {
    static PleaseWaitWindow window;
    platform::SetWaitWindow(&window);
}

}  // namespace shell
