#pragma once
#include "platform/runtime/WaitingWork.h"

namespace shell {

// The please-wait window (frmProgress) as the window the user sees while
// a query or a file read runs: loaded with "  Please Wait.. Fetching
// Records." when no step has it up already, its Cancel button shown, and
// afterwards left as the work found it. It is a child of the main window:
// while that is hidden nothing is shown. Installed at start-up.
class PleaseWaitWindow : public platform::WaitWindow {
public:
    void WorkBegun() override;
    void WorkEnded() override;
    bool TakesInput(const QObject* target) const override;

private:
    bool shown_ = false;
    bool loadedHere_ = false;
    bool shownHere_ = false;
};

// The program's one instance, installed as the wait window.
void InstallPleaseWaitWindow();

}  // namespace shell
