#include "canvas/PictureIntake.h"

#include "platform/dialogs/DialogService.h"
#include "platform/runtime/WaitingWork.h"
#include "state/StepHost.h"

#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace canvas {

namespace {

// One read's run, which the next read may have to wait for.
class ReadRun {
public:
    void End() {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        endedNow_.notify_all();
    }
    bool Ended() {
        const std::lock_guard lock(mutex_);
        return ended_;
    }
    // Waits for the run's end, with a look at the waiting work's Cancel
    // every few milliseconds; false when the Cancel came first.
    bool WaitForEnd() {
        std::unique_lock lock(mutex_);
        while (!ended_) {
            if (platform::WaitCancelled()) return false;
            endedNow_.wait_for(lock, std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable endedNow_;
    bool ended_ = false;
};

// The read given up last, while it may still run (window thread only).
std::shared_ptr<ReadRun> givenUp;
std::atomic<int> readsRunning = 0;

}  // namespace

std::optional<platform::PictureRead>
ReadPictureBehindWait(std::function<platform::PictureRead(const platform::PictureWatch&)> read) {
    // Shared with the read, which may outlive this wait once given up.
    auto result = std::make_shared<std::optional<platform::PictureRead>>();
    auto run = std::make_shared<ReadRun>();
    state::Host().ShowPleaseWaitCentred(QStringLiteral("Loading Please Wait...."));
    bool ended = false;
    try {
        ended = platform::WaitForOrAbandon([result, run, before = givenUp, read = std::move(read)] {
            const auto end = qScopeGuard([&run] { run->End(); });
            // A Cancel while the read given up before still runs gives this
            // one up before it begins.
            if (before && !before->WaitForEnd()) return;
            ++readsRunning;
            const auto counted = qScopeGuard([] { --readsRunning; });
            platform::PictureRead picture = read([] { return platform::WaitCancelled(); });
            // A Cancel that came while the picture was read gives it up too.
            if (!platform::WaitCancelled()) *result = std::move(picture);
        });
    } catch (...) {
        state::Host().Close(state::StepWindow::PleaseWait);
        throw;
    }
    state::Host().Close(state::StepWindow::PleaseWait);
    if (!ended) {
        // This read began only once the one before had ended.
        givenUp = run;
        return std::nullopt;
    }
    if (givenUp && givenUp->Ended()) givenUp.reset();
    return std::move(*result);
}

int PictureReadsRunning() { return readsRunning; }

void TellPictureRefused(const platform::PictureRead& read) {
    const QString limit = platform::PictureLimitText(read);
    platform::MsgBox(limit.isEmpty() ? QStringLiteral("Unexpected error loading image") : limit,
                     platform::vbExclamation);
}

}  // namespace canvas
