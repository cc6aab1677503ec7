#pragma once
#include "platform/forms/CloseRequests.h"
#include "platform/runtime/WaitingWork.h"

#include <optional>

namespace shell {

// The please-wait window (frmProgress) as the window the user sees while
// a query or a file read runs: loaded with "  Please Wait.. Fetching
// Records." when no step has it up already, modal with its Cancel button
// over the main window (over the start screen while that is all that is
// shown), and afterwards left as the work found it. While the work runs,
// a close box of another window (the main window's, say) is a Cancel: the
// work stops, and the window stays. With no window of the program in
// sight nothing is shown. Installed at start-up.
class PleaseWaitWindow : public platform::WaitWindow {
public:
    void WorkBegun() override;
    void WorkEnded() override;

private:
    bool shown_ = false;
    bool loadedHere_ = false;
    bool wasVisible_ = false;
    std::optional<platform::CloseRequestWatch> closeRequests_;
};

// The program's one instance, installed as the wait window.
void InstallPleaseWaitWindow();

}  // namespace shell
