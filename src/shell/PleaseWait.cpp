#include "shell/PleaseWait.h"

#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"
#include "shell/frmOptionsNew.h"
#include "shell/frmProgress.h"

namespace shell {

namespace {

// The window the please-wait window goes over: the main window, or the
// start screen while the main window is out of sight; none when neither
// is shown.
QWidget* windowInSight() {
    if (platform::IsLoaded<MDImain>() && platform::Load<MDImain>(false).isVisible())
        return &platform::Load<MDImain>(false);
    if (platform::IsLoaded<frmOptionsNew>() && platform::Load<frmOptionsNew>(false).isVisible())
        return &platform::Load<frmOptionsNew>(false);
    return nullptr;
}

}  // namespace

void PleaseWaitWindow::WorkBegun() {
    QWidget* over = windowInSight();
    shown_ = over != nullptr;
    if (!shown_) return;
    loadedHere_ = !platform::IsLoaded<frmProgress>();
    frmProgress& progress = platform::Load<frmProgress>(false);
    if (loadedHere_) progress.SetText(QStringLiteral("  Please Wait.. Fetching Records."));
    wasVisible_ = !loadedHere_ && progress.isVisible();
    progress.BeginWaiting(*over);
    // Qt keeps a close request for a window behind a modal one from that
    // window, unseen: it is taken here as the Cancel the user means by it.
    closeRequests_.emplace([] {
        if (platform::IsLoaded<frmProgress>()) platform::Load<frmProgress>(false).CancelIfCancellable();
    });
}

void PleaseWaitWindow::WorkEnded() {
    closeRequests_.reset();
    if (!shown_ || !platform::IsLoaded<frmProgress>()) return;
    frmProgress& progress = platform::Load<frmProgress>(false);
    progress.EndWaiting(wasVisible_);
    if (loadedHere_) platform::Unload<frmProgress>();
}

void InstallPleaseWaitWindow() {
    static PleaseWaitWindow window;
    platform::SetWaitWindow(&window);
}

}  // namespace shell
