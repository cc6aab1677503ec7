#include "platform/runtime/WaitingWork.h"

#include "platform/runtime/VbError.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>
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
    bool TakesInput(const QObject*) const override { return false; }
};

WaitWindow* installedWindow = nullptr;

// The work running now: whether it was asked to stop, and its cancel
// hooks (nested work, such as a child read inside a query, adds its own).
struct Running {
    std::mutex mutex;
    bool active = false;
    std::atomic<bool> cancelled = false;
    std::vector<std::pair<const CancelHook*, std::function<void()>>> hooks;
};

Running& running() {
    static Running state;
    return state;
}

// Calls every hook; the hooks cannot go away meanwhile.
void stopRunningWork() {
    Running& r = running();
    const std::lock_guard lock(r.mutex);
    for (auto& hook : r.hooks) hook.second();
}

// The user's input, and the window system's close requests, kept from every
// window but the wait window while work runs.
class InputGate : public QObject {
public:
    InputGate() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputGate() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: return !CurrentWaitWindow().TakesInput(target);
        case QEvent::Close:
            if (!event->spontaneous() || CurrentWaitWindow().TakesInput(target)) return false;
            event->ignore();
            return true;
        default: return false;
        }
    }
};

bool onWindowThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// True when the calling thread now runs work for the window thread.
bool beginWaiting() {
    Running& r = running();
    const std::lock_guard lock(r.mutex);
    if (r.active || !onWindowThread()) return false;
    r.active = true;
    r.cancelled = false;
    return true;
}

void endWaiting() {
    Running& r = running();
    const std::lock_guard lock(r.mutex);
    r.active = false;
    r.cancelled = false;
}

}  // namespace

WaitWindow& CurrentWaitWindow() {
    static NoWaitWindow none;
    return installedWindow ? *installedWindow : none;
}

void SetWaitWindow(WaitWindow* window) { installedWindow = window; }

void WaitFor(const std::function<void()>& work) {
    if (!beginWaiting()) {
        // Nested work, or no window thread to keep going: run it here.
        work();
        return;
    }
    std::exception_ptr failure;
    QEventLoop loop;
    const InputGate gate;
    CurrentWaitWindow().WorkBegun();
    std::thread worker([&] {
        try {
            work();
        } catch (const std::bad_alloc&) {
            failure = std::make_exception_ptr(OutOfMemoryError());
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // A cancel that came before the work's hook, or that its server
    // missed, is sent again until the work ends.
    QTimer resend;
    QObject::connect(&resend, &QTimer::timeout, [] {
        if (WaitCancelled()) stopRunningWork();
    });
    resend.start(100);
    loop.exec();
    worker.join();
    resend.stop();
    CurrentWaitWindow().WorkEnded();
    endWaiting();
    if (failure) std::rethrow_exception(failure);
}

void OnWindowThread(const std::function<void()>& step) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || onWindowThread()) {
        step();
        return;
    }
    QMetaObject::invokeMethod(app, step, Qt::BlockingQueuedConnection);
}

void CancelWaitedWork() {
    Running& r = running();
    {
        const std::lock_guard lock(r.mutex);
        if (!r.active) return;
        r.cancelled = true;
    }
    stopRunningWork();
}

bool WaitCancelled() { return running().cancelled; }

CancelHook::CancelHook(std::function<void()> stop) {
    Running& r = running();
    const std::lock_guard lock(r.mutex);
    r.hooks.emplace_back(this, std::move(stop));
}

CancelHook::~CancelHook() {
    Running& r = running();
    const std::lock_guard lock(r.mutex);
    std::erase_if(r.hooks, [this](const auto& hook) { return hook.first == this; });
}

}  // namespace platform
