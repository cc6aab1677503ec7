#include "platform/runtime/WaitingWork.h"

#include "platform/runtime/VbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace platform {

namespace {

class NoWaitWindow : public WaitWindow {
public:
    void WorkBegun() override {}
    void WorkEnded() override {}
};

WaitWindow* installedWindow = nullptr;

}  // namespace

// One piece of waited work, shared by the window thread and the thread that
// runs it, which outlives the wait when the work is abandoned.
struct WaitedWork {
    std::mutex mutex;
    std::atomic<bool> cancelled = false;
    std::vector<std::pair<const CancelHook*, std::function<void()>>> hooks;  // under mutex
    std::exception_ptr failure;
    bool ended = false;      // under mutex
    bool abandoned = false;  // under mutex
    QEventLoop* loop = nullptr;  // the window thread's, while it waits
};

namespace {

// The work the window thread waits for now (touched there alone), and
// the work the calling thread runs (nested work runs on its parent's).
std::shared_ptr<WaitedWork> waitedWork;
thread_local std::shared_ptr<WaitedWork> runningWork;
// Left running, counted until each ends (kept alive for the work's own end).
std::atomic<int>* const abandonedRunning = new std::atomic<int>(0);

bool onWindowThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The work a cancel hook or a look at WaitCancelled() belongs to.
std::shared_ptr<WaitedWork> currentWork() {
    if (runningWork) return runningWork;
    return onWindowThread() ? waitedWork : nullptr;
}

// Calls every hook; the hooks cannot go away meanwhile.
void stopWork(WaitedWork& work) {
    const std::lock_guard lock(work.mutex);
    for (auto& hook : work.hooks) hook.second();
}

}  // namespace

// The span the window thread is in (touched there alone).
struct WaitSpan::State {
    bool begun = false;      // the wait window is up
    bool cancelled = false;
};

namespace {

WaitSpan::State* currentSpan = nullptr;

// The wait window up for a piece of work: at each lone piece, once in a span.
void beginWaiting() {
    if (currentSpan && currentSpan->begun) return;
    if (currentSpan) currentSpan->begun = true;
    CurrentWaitWindow().WorkBegun();
}

// Before the wait window lets the other windows have input again: what the
// window system holds for the program is taken now, while it still keeps
// the input from them (a press of another window then goes nowhere, one
// of Cancel or a close box is a Cancel), not afterwards as a command.
void takeHeldInput() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::sync();
}

}  // namespace

WaitWindow& CurrentWaitWindow() {
    static NoWaitWindow none;
    return installedWindow ? *installedWindow : none;
}

void SetWaitWindow(WaitWindow* window) { installedWindow = window; }

namespace {

// Runs the work on a thread of its own while the window thread's events
// run; false when it was abandoned (only when `abandonable`).
bool waitFor(std::function<void()> work, bool abandonable) {
    if (waitedWork || !onWindowThread()) {
        // Nested work, or no window thread to keep going: run it here.
        work();
        return true;
    }
    const auto shared = std::make_shared<WaitedWork>();
    // A span cancelled between two pieces: the next one starts cancelled.
    if (currentSpan && currentSpan->cancelled) shared->cancelled = true;
    waitedWork = shared;
    QEventLoop loop;
    shared->loop = &loop;
    beginWaiting();
    std::thread worker([shared, work = std::move(work)]() mutable {
        runningWork = shared;
        try {
            work();
        } catch (const std::bad_alloc&) {
            shared->failure = std::make_exception_ptr(OutOfMemoryError());
        } catch (...) {
            shared->failure = std::current_exception();
        }
        // What the work holds (a connection, say) goes here, also when the
        // window thread no longer waits for it.
        work = nullptr;
        runningWork.reset();
        bool abandoned = false;
        {
            const std::lock_guard lock(shared->mutex);
            shared->ended = true;
            abandoned = shared->abandoned;
        }
        if (abandoned) {
            --*abandonedRunning;
        } else if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(app, [shared] { if (shared->loop) shared->loop->quit(); }, Qt::QueuedConnection);
        }
    });
    // A cancel that came before the work's hook, or that its server
    // missed, is sent again until the work ends; work that a silent server
    // holds is left after a while.
    QElapsedTimer sinceCancel;
    QTimer resend;
    QObject::connect(&resend, &QTimer::timeout, [&] {
        if (!shared->cancelled) return;
        if (!sinceCancel.isValid()) sinceCancel.start();
        stopWork(*shared);
        if (abandonable && sinceCancel.elapsed() >= kAbandonAfterMs) loop.quit();
    });
    resend.start(100);
    loop.exec();
    shared->loop = nullptr;
    resend.stop();
    bool ended = false;
    {
        const std::lock_guard lock(shared->mutex);
        ended = shared->ended;
        if (!ended) {
            shared->abandoned = true;
            ++*abandonedRunning;
        }
    }
    if (ended)
        worker.join();
    else
        worker.detach();
    if (currentSpan) {
        if (shared->cancelled) currentSpan->cancelled = true;
    } else {
        takeHeldInput();
        CurrentWaitWindow().WorkEnded();
    }
    waitedWork.reset();
    if (ended && shared->failure) std::rethrow_exception(shared->failure);
    return ended;
}

}  // namespace

void WaitFor(const std::function<void()>& work) { (void)waitFor(work, false); }

bool WaitForOrAbandon(std::function<void()> work) { return waitFor(std::move(work), true); }

int AbandonedWorkRunning() { return *abandonedRunning; }

void OnWindowThread(const std::function<void()>& step) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || onWindowThread()) {
        step();
        return;
    }
    QMetaObject::invokeMethod(app, step, Qt::BlockingQueuedConnection);
}

void CancelWaitedWork() {
    if (!onWindowThread()) return;
    if (currentSpan && currentSpan->begun) currentSpan->cancelled = true;
    if (!waitedWork) return;
    waitedWork->cancelled = true;
    stopWork(*waitedWork);
}

bool WaitCancelled() {
    if (!runningWork && onWindowThread() && currentSpan && currentSpan->cancelled) return true;
    const std::shared_ptr<WaitedWork> work = currentWork();
    return work && work->cancelled;
}

CancelHook::CancelHook(std::function<void()> stop) : work_(currentWork()) {
    if (!work_) return;
    const std::lock_guard lock(work_->mutex);
    work_->hooks.emplace_back(this, std::move(stop));
    // Cancelled before the hook was made: stopped at once, not at the next
    // resend.
    if (work_->cancelled) work_->hooks.back().second();
}

WaitSpan::WaitSpan() {
    if (currentSpan || waitedWork || !onWindowThread()) return;
    state_ = std::make_unique<State>();
    currentSpan = state_.get();
}

WaitSpan::~WaitSpan() {
    if (!state_) return;
    if (state_->begun) takeHeldInput();
    currentSpan = nullptr;
    if (state_->begun) CurrentWaitWindow().WorkEnded();
}

bool WaitSpan::Cancelled() {
    if (!state_) return WaitCancelled();
    if (state_->begun) takeHeldInput();
    return state_->cancelled;
}

CancelHook::~CancelHook() {
    if (!work_) return;
    const std::lock_guard lock(work_->mutex);
    std::erase_if(work_->hooks, [this](const auto& hook) { return hook.first == this; });
}

}  // namespace platform
