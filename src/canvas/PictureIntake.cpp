#include "canvas/PictureIntake.h"

#include "platform/dialogs/DialogService.h"
#include "platform/runtime/WaitingWork.h"
#include "state/StepHost.h"

#include <memory>

namespace canvas {

std::optional<platform::PictureRead> ReadPictureBehindWait(std::function<platform::PictureRead()> read) {
    // Shared with the read, which may outlive this wait once given up.
    auto result = std::make_shared<std::optional<platform::PictureRead>>();
    state::Host().ShowPleaseWaitCentred(QStringLiteral("Loading Please Wait...."));
    bool ended = false;
    try {
        ended = platform::WaitForOrAbandon([result, read = std::move(read)] {
            platform::PictureRead picture = read();
            // A Cancel that came while the picture was read gives it up too.
            if (!platform::WaitCancelled()) *result = std::move(picture);
        });
    } catch (...) {
        state::Host().Close(state::StepWindow::PleaseWait);
        throw;
    }
    state::Host().Close(state::StepWindow::PleaseWait);
    if (!ended) return std::nullopt;
    return std::move(*result);
}

void TellPictureRefused(const platform::PictureRead& read) {
    const QString limit = platform::PictureLimitText(read);
    platform::MsgBox(limit.isEmpty() ? QStringLiteral("Unexpected error loading image") : limit,
                     platform::vbExclamation);
}

}  // namespace canvas
